#pragma once

#include <cstdint>
#include <memory>

#include "constants.h"

namespace keyhive {

// A thread of the library's own: the device session's reader and the
// service watcher. Two implementations: std::thread, and on Windows the
// system's own threads, because a library that is unloaded while one runs
// must stop it while the loader lock is held, and a thread cannot finish
// then.
class LibraryThread {
public:
    using Entry = void (*)(void* argument);

    LibraryThread();
    ~LibraryThread();  // joins a thread that is still there
    LibraryThread(const LibraryThread&) = delete;
    LibraryThread& operator=(const LibraryThread&) = delete;

    // False when no thread could be started. On Windows it returns once the
    // thread runs library code (or after a bounded wait), so that an unload
    // rarely finds a thread that has not started yet.
    bool start(Entry entry, void* argument);

    // True from a successful start until join (also after the thread's
    // function has returned).
    bool started() const;

    // True once the thread's function has returned: join no longer waits
    // for anything of the library's.
    bool finished() const;

    void join();

    // For library unload: the caller has already asked `entry` to return.
    // Waits until the thread has made its last access to the library (at
    // most finishWaitMs once it runs), then lets go of it without waiting for
    // its end. No default and no endless wait: FreeLibrary must not hang. A
    // thread that has not yet entered the library, or not left it in time,
    // is terminated, so that it never runs into unmapped code. False
    // when the thread was terminated: whatever it was using must then stay.
    bool releaseForUnload(uint32_t finishWaitMs);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace keyhive
