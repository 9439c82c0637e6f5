/*
 * Gives builds without HID access their machine bus: every query fails, handles and channels come
 * back invalid or null, and the device walk succeeds without a visit. realHidBus hands out one
 * process-wide instance, which activeBus falls back to when neither a caller's bus nor the
 * simulation is chosen.
 */
#include "platform/platform.h"

namespace keyhive::platform {

namespace {

// A machine without HID devices: off Windows the real bus has nothing to
// offer; simulated devices come through KEYHIVE_SIMULATE.
class EmptyBus final : public HidBus {
public:
    bool hidGuid(KhGuid&) override { return false; }
    // True with no visit: the list was had and is empty, whereas false would mean the list could
    // not be had.
    bool forEachDevicePath(PathVisitor, void*) override { return true; }
    KhHandle openForQuery(const char*) override { return invalidHandle(); }
    void closeQuery(KhHandle) override {}
    bool getAttributes(KhHandle, Attributes&) override { return false; }
    bool getString(KhHandle, StringKind, char16_t*, uint32_t) override { return false; }
    bool getIndexedString(KhHandle, uint32_t, char16_t*, uint32_t) override { return false; }
    bool getFeature(KhHandle, void*, uint32_t) override { return false; }
    bool setNumInputBuffers(KhHandle, uint32_t) override { return false; }
    std::unique_ptr<DeviceChannel> openChannel(const char*, ChannelMode) override { return nullptr; }
    bool readServiceIdentity(SharedDeviceIdentity&) override { return false; }
    bool servicePresent() override { return false; }
    KhDevNotify registerNotifications(KhWindow, const KhGuid&) override { return nullptr; }
    bool unregisterNotifications(KhDevNotify) override { return false; }
};

}  // namespace

HidBus& realHidBus() {
    static EmptyBus bus;
    return bus;
}

}  // namespace keyhive::platform
