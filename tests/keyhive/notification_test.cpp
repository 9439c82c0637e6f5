// Device-change messages to a native recipient record: simulated plug and
// unplug, and the service watcher over the simulated device service.

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>

#include "sim_fixture.h"

namespace keyhive::test {
namespace {

using namespace std::chrono_literals;

// More than one polling pass of the watcher: a second message of the same
// change would have come by then.
constexpr auto QUIET_SPELL = 2500ms;
// Default limit for waitFor; a message slower than this counts as missing.
constexpr auto ARRIVAL_LIMIT = 10s;

// One delivered message: its event, a copy of its record and the thread that delivered it, so
// tests can tell sent (same thread) from watcher (other thread) messages.
struct Message {
    uint32_t event;
    KhDeviceBroadcast record;
    std::thread::id thread;
};

// A recipient that records every message; `onMessage` runs inside deliver.
class Recorder {
public:
    // The recipient carries `this` as its context, so the Recorder must stay at this address for
    // as long as it is registered.
    Recorder() : recipient_{&Recorder::deliver, this} {}

    KhWindow window() { return &recipient_; }

    // Called on the delivering thread after the message is stored and waiters are woken, and
    // outside the lock, so it may block or unregister without stalling messages(), count() or
    // waitFor().
    std::function<void(uint32_t event)> onMessage;

    // Returns a copy taken under the lock, safe to inspect while deliveries go on.
    std::vector<Message> messages() {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }
    size_t count(uint32_t event) {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t n = 0;
        for (const Message& message : messages_) n += message.event == event;
        return n;
    }
    // Counts messages of `event` each time the condition is woken; returns false if fewer than `n`
    // have come within `limit`.
    bool waitFor(uint32_t event, size_t n, std::chrono::milliseconds limit = ARRIVAL_LIMIT) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, limit, [&] {
            size_t seen = 0;
            for (const Message& message : messages_) seen += message.event == event;
            return seen >= n;
        });
    }

private:
    static void deliver(void* context, uint32_t event, const void* record) {
        auto* self = static_cast<Recorder*>(context);
        Message message{event, {}, std::this_thread::get_id()};
        // Copies exactly one KhDeviceBroadcast, so the record must outlive the call only until
        // here.
        std::memcpy(&message.record, record, sizeof message.record);
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->messages_.push_back(message);
        }
        // Notifies after the lock is released so a woken waiter can take it at once.
        self->changed_.notify_all();
        if (self->onMessage) self->onMessage(event);
    }

    KhRecipient recipient_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Message> messages_;
};

class NotificationTest : public SimBusTest {
protected:
    void TearDown() override {
        // Unregisters whatever the test left registered; tests that unregister themselves reset
        // registration_ to nullptr so this does not unregister the same handle twice.
        hidUnregisterDeviceNotification(registration_);
        bus().stopService();
        SimBusTest::TearDown();
    }

    KhDevNotify registerRecorder(Recorder& recorder) {
        registration_ = hidRegisterDeviceNotification(recorder.window());
        return registration_;
    }

    // Runs the simulated device service with Ticora's vendor ID and, unless given another, product
    // 0x1014.
    static void startService(uint16_t productId = 0x1014) { bus().startService(deviceSpec(KEYHIVE_VENDOR_ID, productId, u"Ticora")); }

    KhDevNotify registration_ = nullptr;
};

// Every message, from a plug or from the watcher, carries this same record; only its class GUID
// has to match the one hidGetGUID reports.
void expectHidRecord(const KhDeviceBroadcast& record) {
    KhGuid hidClass;
    hidGetGUID(&hidClass);
    EXPECT_EQ(record.size, 32u);
    EXPECT_EQ(record.deviceType, 5u);
    EXPECT_EQ(record.reserved, 0u);
    EXPECT_EQ(std::memcmp(&record.classGuid, &hidClass, sizeof hidClass), 0);
    EXPECT_EQ(record.name[0], 0);
}

TEST_F(NotificationTest, PlugAndUnplugAreOneMessageEachHandledBeforeTheyReturn) {
    Recorder recorder;
    ASSERT_NE(registerRecorder(recorder), nullptr);
    auto first = plug(KEYHIVE_VENDOR_ID, 0x1014);
    auto second = plug(0x1234, 0x0001);
    // Sent, not posted: the plugging thread waited for the recipient.
    ASSERT_EQ(recorder.messages().size(), 2u);
    bus().unplug(first);
    // The second unplug finds nothing plugged, so the four messages are two arrivals followed by
    // two removals, the last from unplugAll removing the 0x1234 device.
    bus().unplug(first);  // no longer plugged: no change, no message
    bus().unplugAll();
    const std::vector<Message> messages = recorder.messages();
    const uint32_t expected[] = {DBT_DEVICEARRIVAL, DBT_DEVICEARRIVAL, DBT_DEVICEREMOVECOMPLETE,
                                 DBT_DEVICEREMOVECOMPLETE};
    ASSERT_EQ(messages.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages[i].event, expected[i]);
        // Delivered on the thread that plugged or unplugged.
        EXPECT_EQ(messages[i].thread, std::this_thread::get_id());
        expectHidRecord(messages[i].record);
    }
}

TEST_F(NotificationTest, ServiceArrivalAndRemovalComeOncePerChange) {
    // The watcher must report the service once whether it was already running at registration or
    // started afterwards.
    for (const bool runningBeforehand : {false, true}) {
        SCOPED_TRACE(runningBeforehand ? "service already running" : "service started later");
        Recorder recorder;
        if (runningBeforehand) startService();
        ASSERT_NE(registerRecorder(recorder), nullptr);
        if (!runningBeforehand) startService();
        ASSERT_TRUE(recorder.waitFor(DBT_DEVICEARRIVAL, 1));
        // Waits out a further polling pass so a duplicate arrival would show in the count.
        std::this_thread::sleep_for(QUIET_SPELL);
        EXPECT_EQ(recorder.count(DBT_DEVICEARRIVAL), 1u);
        EXPECT_EQ(recorder.count(DBT_DEVICEREMOVECOMPLETE), 0u);

        bus().stopService();
        ASSERT_TRUE(recorder.waitFor(DBT_DEVICEREMOVECOMPLETE, 1));
        std::this_thread::sleep_for(QUIET_SPELL);
        const std::vector<Message> messages = recorder.messages();
        ASSERT_EQ(messages.size(), 2u);
        for (const Message& message : messages) {
            // The watcher's own thread, as a sent message comes from another thread.
            EXPECT_NE(message.thread, std::this_thread::get_id());
            expectHidRecord(message.record);
        }
        EXPECT_EQ(hidUnregisterDeviceNotification(registration_), 1);
        // Cleared so TearDown does not unregister it again; stopping the service above means the
        // next round begins without it.
        registration_ = nullptr;
    }
}

TEST_F(NotificationTest, NothingAfterUnregistering) {
    Recorder recorder;
    KhDevNotify registration = registerRecorder(recorder);
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(hidUnregisterDeviceNotification(registration), 1);
    registration_ = nullptr;
    plug(KEYHIVE_VENDOR_ID, 0x1014);
    startService();
    std::this_thread::sleep_for(QUIET_SPELL);
    EXPECT_TRUE(recorder.messages().empty());
    // The registration is gone; so is the watcher, even for a null handle.
    EXPECT_EQ(hidUnregisterDeviceNotification(registration), 0);
    EXPECT_EQ(hidUnregisterDeviceNotification(nullptr), 0);
}

TEST_F(NotificationTest, UnregisteringWaitsForTheMessageBeingHandled) {
    Recorder recorder;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> handled{false};
    // Holds the watcher inside deliver until released, then takes another 50 ms before marking the
    // message handled.
    recorder.onMessage = [&](uint32_t) {
        entered.set_value();
        released.wait();
        std::this_thread::sleep_for(50ms);
        handled = true;
    };
    ASSERT_NE(registerRecorder(recorder), nullptr);
    startService();
    entered.get_future().wait();  // the watcher is inside deliver

    auto unregistering = std::async(std::launch::async, [&] {
        const int result = hidUnregisterDeviceNotification(registration_);
        // Reads `handled` right as the unregister returns, so true means it waited for the whole
        // handler.
        return std::make_pair(result, handled.load());
    });
    // Gives the unregister time to reach its wait before the handler is let go.
    std::this_thread::sleep_for(100ms);
    release.set_value();
    const auto [result, handledBeforeReturn] = unregistering.get();
    registration_ = nullptr;
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(handledBeforeReturn);
}

TEST_F(NotificationTest, UnregisteringFromInsideAMessageReturnsAndEndsTheMessages) {
    struct Case {
        const char* name;
        bool fromWatcher;
    };
    for (const Case& c : {Case{"service arrival", true}, Case{"simulated plug", false}}) {
        SCOPED_TRACE(c.name);
        Recorder recorder;
        std::atomic<int> result{-1};
        recorder.onMessage = [&](uint32_t) {
            // Only the first message unregisters; later calls would see an already cleared
            // registration.
            if (result == -1) result = hidUnregisterDeviceNotification(registration_);
        };
        ASSERT_NE(registerRecorder(recorder), nullptr);
        if (c.fromWatcher) {
            startService();
            ASSERT_TRUE(recorder.waitFor(DBT_DEVICEARRIVAL, 1));
        } else {
            plug(KEYHIVE_VENDOR_ID, 0x1014);
        }
        // In the plug case the message was sent on this thread, so the result is already set; in
        // the service case it comes from the watcher's thread.
        ASSERT_TRUE(eventually([&] { return result != -1; }));
        EXPECT_EQ(result, 1);
        registration_ = nullptr;

        bus().unplugAll();
        bus().stopService();
        plug(KEYHIVE_VENDOR_ID, 0x1000);
        startService();
        // Fresh plug, unplug and service changes after unregistering must add nothing to the
        // single message recorded.
        std::this_thread::sleep_for(QUIET_SPELL);
        EXPECT_EQ(recorder.messages().size(), 1u);
        bus().stopService();
        bus().unplugAll();
    }
}

TEST_F(NotificationTest, MessagesFromTheWatcherAndFromAPlugDoNotOverlap) {
    Recorder recorder;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::promise<void> watcherInside;
    std::atomic<bool> watcherDone{false};
    std::atomic<bool> overlapped{false};
    recorder.onMessage = [&](uint32_t) {
        // Watcher messages come on another thread; one holds its handler for 300 ms, and a
        // main-thread message seen before it finishes sets `overlapped`.
        if (std::this_thread::get_id() != mainThread) {
            watcherInside.set_value();
            std::this_thread::sleep_for(300ms);
            watcherDone = true;
        } else if (!watcherDone) {
            overlapped = true;
        }
    };
    ASSERT_NE(registerRecorder(recorder), nullptr);
    startService();
    watcherInside.get_future().wait();
    // plug sends on this thread, so it returns only after its own message was handled.
    plug(KEYHIVE_VENDOR_ID, 0x1014);  // its message waits for the watcher's to end
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(recorder.messages().size(), 2u);
}

TEST_F(NotificationTest, SecondRegistrationTakesOverTheServiceMessages) {
    Recorder first;
    Recorder second;
    KhDevNotify firstRegistration = hidRegisterDeviceNotification(first.window());
    ASSERT_NE(registerRecorder(second), nullptr);
    startService();
    ASSERT_TRUE(second.waitFor(DBT_DEVICEARRIVAL, 1));
    std::this_thread::sleep_for(QUIET_SPELL);
    // Only the newest registration gets the service's messages, yet the first can still be
    // unregistered; TearDown unregisters the second.
    EXPECT_EQ(first.count(DBT_DEVICEARRIVAL), 0u);
    EXPECT_EQ(hidUnregisterDeviceNotification(firstRegistration), 1);
}

TEST_F(NotificationTest, RecipientWithoutCallbackIsRefused) {
    // A recipient with no callback is refused just like a null one.
    KhRecipient empty{nullptr, nullptr};
    EXPECT_EQ(hidRegisterDeviceNotification(nullptr), nullptr);
    EXPECT_EQ(hidRegisterDeviceNotification(&empty), nullptr);
    // Nothing was started that could reach the empty record.
    startService();
    plug(KEYHIVE_VENDOR_ID, 0x1014);
    // No expectations here: the test passes if neither change reaches the refused records.
    std::this_thread::sleep_for(QUIET_SPELL);
}

}  // namespace
}  // namespace keyhive::test
