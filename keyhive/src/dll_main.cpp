#include <windows.h>

#include "library_lifetime.h"
#include "service_watcher.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    // At process exit (reserved set) the other threads are already gone and
    // nothing needs stopping; FreeLibrary (reserved null) must stop the
    // library's threads without joining them, since their code goes now.
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
        keyhive::unloadServiceWatchers();
        keyhive::unloadLibrary(true);
    }
    return TRUE;
}
