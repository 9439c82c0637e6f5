#include <system_error>
#include <thread>

#include "session_thread.h"

namespace keyhive {

struct SessionThread::State {
    std::thread thread;
};

SessionThread::SessionThread() = default;

SessionThread::~SessionThread() { join(); }

bool SessionThread::start(Entry entry, void* argument) {
    join();
    try {
        auto state = std::make_unique<State>();
        state->thread = std::thread(entry, argument);
        state_ = std::move(state);
        return true;
    } catch (...) {  // std::system_error or bad_alloc: no thread, no session
        return false;
    }
}

bool SessionThread::started() const { return state_ != nullptr; }

void SessionThread::join() {
    if (!state_) return;
    if (state_->thread.joinable()) state_->thread.join();
    state_.reset();
}

// Without a loader lock there is nothing that keeps the thread from ending.
void SessionThread::releaseForUnload() { join(); }

}  // namespace keyhive
