#include "device/device_notifications.h"

#include "keyhive.h"

void* registerDeviceNotifications(void* window) {
    return reinterpret_cast<void*>(hidRegisterDeviceNotification(static_cast<KhWindow>(window)));
}

void unregisterDeviceNotifications(void* registration) {
    // A failed registration still started the service watcher, which only
    // unregistering stops.
    hidUnregisterDeviceNotification(static_cast<KhDevNotify>(registration));
}
