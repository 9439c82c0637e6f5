#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace keyhive {

// Events that may be waited on together share one group, so a single wait can
// watch two of them without polling.
class EventGroup {
public:
    EventGroup() = default;
    EventGroup(const EventGroup&) = delete;
    EventGroup& operator=(const EventGroup&) = delete;

private:
    friend class Event;
    std::mutex mutex_;
    std::condition_variable changed_;
};

class Event {
public:
    enum class Reset { Manual, Auto };

    Event(EventGroup& group, Reset reset, bool initiallySet);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void set();
    void reset();
    bool isSet();

    // True when the event was (or became) set within timeoutMs; an auto-reset
    // event is taken by the wait. WAIT_FOREVER waits without limit.
    bool wait(uint32_t timeoutMs);

    // Waits for either of two events of the same group. 0 for `first`, 1 for
    // `second`, -1 on time-out; `first` wins when both are set.
    static int waitEither(Event& first, Event& second, uint32_t timeoutMs);

private:
    bool takeLocked();

    EventGroup& group_;
    const Reset reset_;
    bool set_;
};

}  // namespace keyhive
