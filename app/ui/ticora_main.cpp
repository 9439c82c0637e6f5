// The program's entry on Windows: real windows, then the application.
#include <windows.h>

#include "ui/framework/win32/win32_backend.h"
#include "ui/ticora_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ui::win32::Win32Backend backend;
    ui::setBackend(&backend);
    CTicoraApp app;
    app.InitInstance();
    ui::setBackend(nullptr);
    return 0;
}
