#include <windows.h>

#include <chrono>

#include "platform/library_thread.h"

namespace keyhive {

namespace {

// A new thread first runs the loader's thread start, which needs the loader
// lock. During an unload the unloading thread holds that lock, so a thread
// that has not entered the library within this time never will before the
// library is gone.
constexpr DWORD ENTRY_WAIT_MS = 50;
constexpr DWORD TERMINATION_WAIT_MS = 2000;

// How long start waits for the new thread to enter the library. An unload
// must terminate a thread that has not entered yet, and a thread ended while
// the system is still setting it up can take the whole process down; a
// thread that has entered only waits where it is safe to end. Bounded: a
// caller that holds the loader lock keeps the thread from entering at all.
constexpr DWORD START_WAIT_MS = 5000;

// Sets `finished` and ends the thread without another instruction of the
// library: SetEvent returns straight into ExitThread. Returning normally
// would run the caller's epilogue after the event is set, and an unload that
// waits for the event may have unmapped that code by then.
[[noreturn]] void signalAndExitThread(HANDLE finished) {
    BOOL(WINAPI* const setEvent)(HANDLE) = &SetEvent;
    void(WINAPI* const exitThread)(DWORD) = &ExitThread;
    asm volatile(
        "pushl $0\n\t"  // ExitThread's exit code
        "pushl $0\n\t"  // ExitThread's return address, never used
        "pushl %0\n\t"  // SetEvent's argument
        "pushl %1\n\t"  // SetEvent's return address
        "jmp *%2"
        :
        : "r"(finished), "r"(exitThread), "r"(setEvent)
        : "memory");
    __builtin_unreachable();
}

// The C runtime's clock finds a system function through the loader the first
// time it is read, and a timed wait reads it while holding the waiter's lock.
// A library thread making that first read would need the loader lock while
// holding, say, the watcher's lock; an unload holds the loader lock and
// takes the watcher's lock to stop it, and neither would ever go on. So the
// first read is made before any library thread runs.
void settleClockLookUp() { static_cast<void>(std::chrono::system_clock::now()); }

}  // namespace

struct LibraryThread::State {
    Entry entry = nullptr;
    void* argument = nullptr;
    HANDLE thread = nullptr;
    HANDLE entered = nullptr;   // set when the thread runs library code
    HANDLE finished = nullptr;  // set as the thread's last action in library code

    ~State() {
        if (thread) CloseHandle(thread);
        if (entered) CloseHandle(entered);
        if (finished) CloseHandle(finished);
    }

    static DWORD WINAPI run(void* self) {
        State* state = static_cast<State*>(self);
        SetEvent(state->entered);
        state->entry(state->argument);
        signalAndExitThread(state->finished);
    }
};

LibraryThread::LibraryThread() = default;

LibraryThread::~LibraryThread() { join(); }

bool LibraryThread::start(Entry entry, void* argument) {
    join();
    settleClockLookUp();
    State* state = new (std::nothrow) State;
    if (!state) return false;
    std::unique_ptr<State> owner(state);
    state->entry = entry;
    state->argument = argument;
    state->entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    state->finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!state->entered || !state->finished) return false;
    state->thread = CreateThread(nullptr, 0, &State::run, state, 0, nullptr);
    if (!state->thread) return false;
    WaitForSingleObject(state->entered, START_WAIT_MS);
    state_ = std::move(owner);
    return true;
}

bool LibraryThread::started() const { return state_ != nullptr; }

bool LibraryThread::finished() const {
    return state_ != nullptr && WaitForSingleObject(state_->finished, 0) == WAIT_OBJECT_0;
}

void LibraryThread::join() {
    if (!state_) return;
    WaitForSingleObject(state_->thread, INFINITE);
    state_.reset();
}

bool LibraryThread::releaseForUnload(uint32_t finishWaitMs) {
    if (!state_) return true;
    bool left = true;
    if (WaitForSingleObject(state_->entered, ENTRY_WAIT_MS) != WAIT_OBJECT_0) {
        // Still queued in the loader, before any instruction of ours: once
        // the lock is released it would run into unmapped code.
        left = false;
    } else if (WaitForSingleObject(state_->finished, finishWaitMs) != WAIT_OBJECT_0) {
        // Held somewhere it cannot come back from before the library goes,
        // and it would come back into unmapped code.
        left = false;
    }
    if (!left) {
        TerminateThread(state_->thread, 0);
        WaitForSingleObject(state_->thread, TERMINATION_WAIT_MS);
    }
    state_.reset();
    return left;
}

}  // namespace keyhive
