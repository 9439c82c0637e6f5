/*
 * Walks every device path on the active bus and hands each device's attributes to the caller's
 * callback until one returns nonzero. The service's device is then offered through the same
 * callback. The service identity is published just around that last call and withdrawn after it.
 */
#include "constants.h"
#include "keyhive.h"
#include "platform/platform.h"
#include "service_identity_copy.h"

using namespace keyhive;

namespace {

struct EnumWalk {
    platform::HidBus* bus;
    HidEnumCallback callback;
    uintptr_t userValue;
    int result;
};

// Returning true continues the walk. A path that cannot be opened is skipped, not fatal, and the
// first nonzero callback result stops the walk.
bool offerDevice(void* context, const char* path) {
    EnumWalk& walk = *static_cast<EnumWalk*>(context);
    const KhHandle device = walk.bus->openForQuery(path);
    if (device == platform::invalidHandle()) return true;
    platform::Attributes attributes;
    if (walk.bus->getAttributes(device, attributes)) {
        walk.result = walk.callback(device, path, attributes.vendorId, attributes.productId, attributes.version,
                                    walk.userValue);
    }
    // Closed even when the attributes could not be read.
    walk.bus->closeQuery(device);
    return walk.result == 0;
}

}  // namespace

extern "C" {

void KEYHIVE_CALL hidGetGUID(KhGuid* guid) {
    if (guid == nullptr) return;
    KhGuid found;
    if (platform::activeBus().hidGuid(found)) *guid = found;
}

int KEYHIVE_CALL hidEnum(HidEnumCallback callback, uintptr_t userValue) {
    if (callback == nullptr) return 0;
    platform::HidBus& bus = platform::activeBus();
    EnumWalk walk{&bus, callback, userValue, 0};
    if (!bus.forEachDevicePath(&offerDevice, &walk)) return 0;
    // A nonzero result, such as a matcher that opened a direct device, ends enumeration before the
    // service device is offered.
    if (walk.result != 0) return walk.result;

    // The service's device comes last, so a direct HID device wins.
    SharedDeviceIdentity identity;
    // Without a service identity the result is 0, the same as no match.
    if (!bus.readServiceIdentity(identity)) return 0;
    publishServiceIdentity(identity);
    const int result =
        callback(SERVICE_DEVICE_HANDLE, SERVICE_PIPE_PATH, identity.vendorId, identity.productId, identity.version,
                 userValue);
    withdrawServiceIdentity();
    return result;
}

}  // extern "C"
