/*
 * Runs library threads on std::thread: start joins any earlier thread, then gives the new one a
 * State whose flag it sets once entry returns. join waits and drops that State, and
 * releaseForUnload simply joins.
 */
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/library_thread.h"

namespace keyhive {

struct LibraryThread::State {
    std::thread thread;
    std::atomic<bool> finished{false};
};

LibraryThread::LibraryThread() = default;

LibraryThread::~LibraryThread() { join(); }

bool LibraryThread::start(Entry entry, void* argument) {
    join();
    try {
        auto state = std::make_unique<State>();
        State* shared = state.get();
        // The State outlives the thread, because join resets it only after joining.
        state->thread = std::thread([shared, entry, argument] {
            entry(argument);
            shared->finished.store(true);
        });
        state_ = std::move(state);
        return true;
    } catch (...) {  // std::system_error or bad_alloc: no thread
        return false;
    }
}

bool LibraryThread::started() const { return state_ != nullptr; }

bool LibraryThread::finished() const { return state_ != nullptr && state_->finished.load(); }

void LibraryThread::join() {
    if (!state_) return;
    if (state_->thread.joinable()) state_->thread.join();
    state_.reset();
}

// Without a loader lock there is nothing that keeps the thread from ending.
bool LibraryThread::releaseForUnload(uint32_t) {
    join();
    return true;
}

}  // namespace keyhive
