#pragma once

namespace keyhive {

// Ends an open session and frees the library's records. With the loader lock
// held (the library is being unloaded by FreeLibrary) the reader cannot be
// joined, only waited for until it has left the library's code.
void unloadLibrary(bool loaderLockHeld);

}  // namespace keyhive
