#include "device/device_notifications.h"

#include "keyhive.h"

#if TICORA_LIBRARY_NOTIFIES
void* registerDeviceNotifications(void* window) {
    return reinterpret_cast<void*>(hidRegisterDeviceNotification(static_cast<KhWindow>(window)));
}

void unregisterDeviceNotifications(void* registration) {
    if (registration) hidUnregisterDeviceNotification(static_cast<KhDevNotify>(registration));
}
#else
// A library without notifications: the window learns of devices from its
// poll alone.
void* registerDeviceNotifications(void*) { return nullptr; }
void unregisterDeviceNotifications(void*) {}
#endif
