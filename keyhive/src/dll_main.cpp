#include <windows.h>

#include "library_lifetime.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // At process exit (reserved set) the other threads are already gone and
    // the session needs no stopping; FreeLibrary (reserved null) with a
    // session open must stop the reader without joining it.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) keyhive::unloadLibrary(true);
    return TRUE;
}
