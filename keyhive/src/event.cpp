/*
 * Implements events that sleep on their group's shared mutex and condition variable instead of
 * polling. Each state change and each wait holds the group's one mutex. A set wakes all waiters in
 * the group, and each waiter rechecks its own predicate, so no set is missed.
 */
#include "event.h"

#include <chrono>

#include "constants.h"

namespace keyhive {

Event::Event(EventGroup& group, Reset reset, bool initiallySet)
    : group_(group), reset_(reset), set_(initiallySet) {}

void Event::set() {
    {
        std::lock_guard<std::mutex> lock(group_.mutex_);
        set_ = true;
    }
    // Notified after the lock is released. It is notify_all because waiters on other events of the
    // group share this variable.
    group_.changed_.notify_all();
}

void Event::reset() {
    std::lock_guard<std::mutex> lock(group_.mutex_);
    set_ = false;
}

bool Event::isSet() {
    std::lock_guard<std::mutex> lock(group_.mutex_);
    return set_;
}

// The caller must hold the group mutex. An auto-reset event is cleared here, so only one waiter
// takes it.
bool Event::takeLocked() {
    if (!set_) return false;
    if (reset_ == Reset::Auto) set_ = false;
    return true;
}

namespace {

template <class Ready>
bool waitUntilReady(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, uint32_t timeoutMs,
                    Ready ready) {
    if (timeoutMs == WAIT_FOREVER) {
        changed.wait(lock, ready);
        return true;
    }
    // With a predicate, wait_for returns the predicate's last value, so a set that lands at the
    // time-out still counts.
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
}

}  // namespace

bool Event::wait(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(group_.mutex_);
    if (!waitUntilReady(group_.changed_, lock, timeoutMs, [this] { return set_; })) return false;
    return takeLocked();
}

int Event::waitEither(Event& first, Event& second, uint32_t timeoutMs) {
    // Only first's group is locked and waited on, so second must belong to the same group.
    EventGroup& group = first.group_;
    std::unique_lock<std::mutex> lock(group.mutex_);
    if (!waitUntilReady(group.changed_, lock, timeoutMs, [&] { return first.set_ || second.set_; })) return -1;
    if (first.takeLocked()) return 0;
    second.takeLocked();
    return 1;
}

}  // namespace keyhive
