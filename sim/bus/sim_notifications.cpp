/*
 * Keeps the list of windows that asked for device-change broadcasts on the simulated bus, and
 * sends each of them an event. Registrations live as shared pointers under the bus mutex. The
 * handle given out is the raw pointer of one, and unregistering finds it again by comparing
 * pointers. Unregistering and notifying both take their registrations out from under the lock
 * before touching a recipient link, so a link is never closed or used while the bus mutex is held.
 */
#include <algorithm>

#include "device_notification.h"
#include "bus/sim_bus.h"

namespace keyhive::sim {

struct SimBus::Registration {
    Registration(KhWindow recipient, const KhGuid& hidClass) : link(recipient), record(broadcastRecord(hidClass)) {}

    RecipientLink link;
    // Built once from the class GUID and sent unchanged with every event.
    const KhDeviceBroadcast record;
};

namespace {

// As long as unregistering waits for a message of the service watcher.
constexpr uint32_t UNREGISTER_WAIT_MS = 5000;

}  // namespace

KhDevNotify SimBus::registerNotifications(KhWindow recipient, const KhGuid& hidClass) {
    // An invalid recipient gets no registration and a null handle.
    if (!platform::validRecipient(recipient)) return nullptr;
    auto registration = std::make_shared<Registration>(recipient, hidClass);
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.push_back(registration);
    // The handle matches an entry only while registrations_ holds it; after unregistering it
    // matches nothing.
    return registration.get();
}

bool SimBus::unregisterNotifications(KhDevNotify handle) {
    std::shared_ptr<Registration> registration;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = std::find_if(registrations_.begin(), registrations_.end(),
                                  [&](const std::shared_ptr<Registration>& r) { return r.get() == handle; });
        // An unknown or already removed handle gives false, so unregistering the same handle twice
        // does nothing the second time.
        if (found == registrations_.end()) return false;
        registration = *found;
        registrations_.erase(found);
    }
    // Closed outside the lock because it may wait up to UNREGISTER_WAIT_MS; the local shared
    // pointer keeps the registration alive until it returns.
    registration->link.close(UNREGISTER_WAIT_MS);
    return true;
}

void SimBus::notify(uint32_t event) {
    // Sent without the bus lock: the recipient answers by enumerating.
    std::vector<std::shared_ptr<Registration>> recipients;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A snapshot: registrations added or removed during delivery do not change who gets this
        // event.
        recipients = registrations_;
    }
    for (const std::shared_ptr<Registration>& registration : recipients)
        registration->link.deliver(event, registration->record);
}

}  // namespace keyhive::sim
