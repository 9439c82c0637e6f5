#include "service_watcher.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "device_notification.h"
#include "platform/library_thread.h"

namespace keyhive {

namespace {

// One watcher thread and what it uses. Stopping does not join the thread:
// the caller may be handling the very message the watcher is sending. A
// stopped watcher is kept in a list until its thread has finished, and freed
// then.
struct Watcher {
    Watcher(platform::HidBus& bus, KhWindow recipient, const KhDeviceBroadcast& record)
        : bus(bus), link(recipient), record(record) {}

    platform::HidBus& bus;
    RecipientLink link;
    // The record goes out by address. It lives here rather than on the
    // thread's stack: a message whose sender was terminated during an unload
    // can still be delivered afterwards, and must find it intact.
    const KhDeviceBroadcast record;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    LibraryThread thread;
    Watcher* next = nullptr;  // in the list of stopped watchers
};

struct Watchers {
    std::mutex lock;
    Watcher* current = nullptr;
    Watcher* stopped = nullptr;
};

// Made on first use and freed only by an unload: natively it lives to the
// end of the process, so that watchers not yet freed stay reachable.
Watchers* g_watchers = nullptr;

Watchers& watchers() {
    static Watchers* const instance = g_watchers = new Watchers;
    return *instance;
}

void watch(void* argument) {
    Watcher& watcher = *static_cast<Watcher*>(argument);
    bool present = false;
    for (;;) {
        {
            // A stop ends the pause at once, so unregistering need not sit
            // out the rest of the second.
            std::unique_lock<std::mutex> lock(watcher.mutex);
            if (watcher.wake.wait_for(lock, std::chrono::milliseconds(SERVICE_POLL_MS), [&] { return watcher.stop; }))
                return;
        }
        const bool now = watcher.bus.servicePresent();
        if (now == present) continue;
        if (!watcher.link.deliver(now ? DEVICE_ARRIVAL : DEVICE_REMOVE_COMPLETE, watcher.record)) return;
        present = now;
    }
}

void askToStop(Watcher& watcher) {
    {
        std::lock_guard<std::mutex> lock(watcher.mutex);
        watcher.stop = true;
    }
    watcher.wake.notify_all();
}

// Frees the stopped watchers whose threads have finished. Their threads are
// joined outside the lock: a thread's end may wait for the loader.
void freeFinished(Watchers& registry) {
    Watcher* finished = nullptr;
    {
        std::lock_guard<std::mutex> lock(registry.lock);
        for (Watcher** link = &registry.stopped; *link != nullptr;) {
            Watcher* watcher = *link;
            if (watcher->thread.finished()) {
                *link = watcher->next;
                watcher->next = finished;
                finished = watcher;
            } else {
                link = &watcher->next;
            }
        }
    }
    while (finished != nullptr) {
        Watcher* watcher = finished;
        finished = watcher->next;
        watcher->thread.join();
        delete watcher;
    }
}

// For a watcher that is sending to the unloading thread: waits, at most
// WATCHER_UNLOAD_WAIT_MS, until its message is queued here or it has
// finished. Before its message is queued it may still be inside the system's
// window code, holding locks of the system's own, and a thread terminated
// there would hang every later window call of the program.
void awaitQueuedSend(Watcher& watcher) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WATCHER_UNLOAD_WAIT_MS);
    while (!watcher.thread.finished() && !platform::sentMessageWaiting() &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void stopWatcher(Watchers& registry, Watcher* watcher) {
    askToStop(*watcher);
    watcher->link.close(SERVICE_WATCHER_STOP_MS);
    std::lock_guard<std::mutex> lock(registry.lock);
    watcher->next = registry.stopped;
    registry.stopped = watcher;
}

}  // namespace

bool startServiceWatcher(platform::HidBus& bus, KhWindow recipient) {
    stopServiceWatcher();
    // Asked here rather than on the watcher's thread: the first question may
    // load the system's HID library, which an unload must not have to wait
    // for.
    KhGuid hidClass;
    if (!bus.hidGuid(hidClass)) hidClass = HID_INTERFACE_CLASS;
    Watcher* watcher = new (std::nothrow) Watcher(bus, recipient, broadcastRecord(hidClass));
    if (watcher == nullptr) return false;
    if (!watcher->thread.start(&watch, watcher)) {
        delete watcher;
        return false;
    }
    Watchers& registry = watchers();
    Watcher* replaced = nullptr;
    {
        std::lock_guard<std::mutex> lock(registry.lock);
        replaced = registry.current;
        registry.current = watcher;
    }
    // Another thread registered at the same time.
    if (replaced != nullptr) stopWatcher(registry, replaced);
    return true;
}

void stopServiceWatcher() {
    Watchers& registry = watchers();
    Watcher* watcher = nullptr;
    {
        std::lock_guard<std::mutex> lock(registry.lock);
        watcher = registry.current;
        registry.current = nullptr;
    }
    if (watcher != nullptr) stopWatcher(registry, watcher);
    freeFinished(registry);
}

void unloadServiceWatchers() {
    Watchers* registry = g_watchers;
    if (registry == nullptr) return;
    Watcher* all = registry->stopped;
    if (registry->current != nullptr) {
        registry->current->next = all;
        all = registry->current;
    }
    registry->current = nullptr;
    registry->stopped = nullptr;

    // Every thread is told first, so that their ends overlap.
    for (Watcher* watcher = all; watcher != nullptr; watcher = watcher->next) {
        askToStop(*watcher);
        watcher->link.close(0);
    }
    while (all != nullptr) {
        Watcher* watcher = all;
        all = watcher->next;
        // A message to this thread's window cannot be taken before the
        // library is gone: waiting for its end is pointless.
        const bool heldByThisThread =
            watcher->link.sending() && platform::recipientOnCallingThread(watcher->link.recipient());
        // Inside the handler of its message the sender already waits for the
        // reply.
        if (heldByThisThread && !platform::handlingSentMessage(watcher->link.recipient())) awaitQueuedSend(*watcher);
        if (watcher->thread.releaseForUnload(heldByThisThread ? 0 : WATCHER_UNLOAD_WAIT_MS)) delete watcher;
    }
    g_watchers = nullptr;
    delete registry;
}

}  // namespace keyhive
