#pragma once

#include <memory>

namespace keyhive {

// The device session's reader thread. Two implementations: std::thread, and
// on Windows the system's own threads, because a library that is unloaded
// with a session open must stop its thread while the loader lock is held,
// and a thread cannot finish then.
class SessionThread {
public:
    using Entry = void (*)(void* argument);

    SessionThread();
    ~SessionThread();  // joins a thread that is still there
    SessionThread(const SessionThread&) = delete;
    SessionThread& operator=(const SessionThread&) = delete;

    // False when no thread could be started.
    bool start(Entry entry, void* argument);

    // True from a successful start until join (also after the thread's
    // function has returned).
    bool started() const;

    void join();

    // For library unload: the caller has already made `entry` return (stop
    // request and abandoned read). Waits until the thread has made its last
    // access to the library, then lets go of it without waiting for its end.
    void releaseForUnload();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace keyhive
