#include <windows.h>

#include "session_thread.h"

namespace keyhive {

namespace {

// A new thread first runs the loader's thread start, which needs the loader
// lock. During an unload the unloading thread holds that lock, so a reader
// that has not entered the library within this time never will before the
// library is gone.
constexpr DWORD ENTRY_WAIT_MS = 50;
constexpr DWORD TERMINATION_WAIT_MS = 2000;

}  // namespace

struct SessionThread::State {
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
        // Nothing of the library may be touched after this: an unload may be
        // waiting for it and unmap the code as soon as it returns.
        SetEvent(state->finished);
        return 0;
    }
};

SessionThread::SessionThread() = default;

SessionThread::~SessionThread() { join(); }

bool SessionThread::start(Entry entry, void* argument) {
    join();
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
    state_ = std::move(owner);
    return true;
}

bool SessionThread::started() const { return state_ != nullptr; }

void SessionThread::join() {
    if (!state_) return;
    WaitForSingleObject(state_->thread, INFINITE);
    state_.reset();
}

void SessionThread::releaseForUnload() {
    if (!state_) return;
    if (WaitForSingleObject(state_->entered, ENTRY_WAIT_MS) != WAIT_OBJECT_0) {
        // Still queued in the loader, before any instruction of ours: once
        // the lock is released it would run into unmapped code.
        TerminateThread(state_->thread, 0);
        WaitForSingleObject(state_->thread, TERMINATION_WAIT_MS);
    } else {
        // Inside library code: its read was abandoned, so it comes back; the
        // code must stay mapped until it has.
        WaitForSingleObject(state_->finished, INFINITE);
    }
    state_.reset();
}

}  // namespace keyhive
