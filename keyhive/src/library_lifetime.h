#pragma once

#include <cstdint>

namespace keyhive {

// Ends an open session and frees the library's records. With the loader lock
// held (the library is being unloaded by FreeLibrary) the reader cannot be
// joined, only waited for until it has left the library's code.
void unloadLibrary(bool loaderLockHeld);

// How long an unload waits for the reader to leave the library's code once
// asked to stop: a stop wakes it at once and it only cancels its read and
// closes the channel, so this is ample on a loaded machine.
constexpr uint32_t READER_UNLOAD_WAIT_MS = 2000;

}  // namespace keyhive
