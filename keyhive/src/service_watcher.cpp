#include "service_watcher.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "device_notification.h"

namespace keyhive {

namespace {

// Shared by the watcher thread and whoever stops it. The thread is not
// joined: stopping waits only until no message can start any more, so the
// state lives as long as either side holds it.
struct WatcherState {
    WatcherState(platform::HidBus& bus, KhWindow recipient) : bus(bus), link(recipient) {}

    platform::HidBus& bus;
    RecipientLink link;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
};

std::mutex g_watcherLock;
std::shared_ptr<WatcherState> g_watcher;

void serviceWatcher(std::shared_ptr<WatcherState> state) {
    KhGuid hidClass = HID_INTERFACE_CLASS;
    if (!state->bus.hidGuid(hidClass)) hidClass = HID_INTERFACE_CLASS;
    const KhDeviceBroadcast record = broadcastRecord(hidClass);
    bool present = false;
    for (;;) {
        {
            // A stop ends the pause at once, so unregistering need not sit
            // out the rest of the second.
            std::unique_lock<std::mutex> lock(state->mutex);
            if (state->wake.wait_for(lock, std::chrono::milliseconds(SERVICE_POLL_MS), [&] { return state->stop; }))
                return;
        }
        const bool now = state->bus.servicePresent();
        if (now == present) continue;
        if (!state->link.deliver(now ? DEVICE_ARRIVAL : DEVICE_REMOVE_COMPLETE, record)) return;
        present = now;
    }
}

void stop(const std::shared_ptr<WatcherState>& state) {
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->stop = true;
    }
    state->wake.notify_all();
    state->link.close(SERVICE_WATCHER_STOP_MS);
}

}  // namespace

bool startServiceWatcher(platform::HidBus& bus, KhWindow recipient) {
    stopServiceWatcher();
    std::shared_ptr<WatcherState> state;
    try {
        state = std::make_shared<WatcherState>(bus, recipient);
        std::thread(&serviceWatcher, state).detach();
    } catch (...) {  // no memory or no thread: no watcher
        return false;
    }
    std::lock_guard<std::mutex> lock(g_watcherLock);
    g_watcher = std::move(state);
    return true;
}

void stopServiceWatcher() {
    std::shared_ptr<WatcherState> state;
    {
        std::lock_guard<std::mutex> lock(g_watcherLock);
        state = std::move(g_watcher);
    }
    if (state) stop(state);
}

}  // namespace keyhive
