#include "device_notification.h"
#include "keyhive.h"
#include "platform/platform.h"
#include "service_watcher.h"

using namespace keyhive;

extern "C" {

KhDevNotify KEYHIVE_CALL hidRegisterDeviceNotification(KhWindow recipient) {
    // Nothing could ever reach a missing recipient.
    if (!platform::validRecipient(recipient)) return nullptr;
    platform::HidBus& bus = platform::activeBus();
    // The watcher does not depend on the registration below: without HID
    // support the service's device is still reported.
    startServiceWatcher(bus, recipient);
    KhGuid hidClass;
    if (!bus.hidGuid(hidClass)) return nullptr;
    return bus.registerNotifications(recipient, hidClass);
}

int KEYHIVE_CALL hidUnregisterDeviceNotification(KhDevNotify notification) {
    stopServiceWatcher();
    if (notification == nullptr) return 0;
    return platform::activeBus().unregisterNotifications(notification) ? 1 : 0;
}

}  // extern "C"
