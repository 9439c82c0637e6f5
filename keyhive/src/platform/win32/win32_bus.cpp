/*
 * Implements the platform HID bus for Windows by forwarding each query to HID.DLL, SetupAPI or
 * kernel calls. Entries from the dynamically loaded table are checked for null before each use,
 * which turns a missing library into a failed query. Opening channels, reading the service
 * identity and notification registration are passed on to the win32 helper files. realHidBus
 * returns the single process-wide instance.
 */
#include <windows.h>

#include "platform/platform.h"
#include "platform/win32/interface_walk.h"
#include "platform/win32/notification_registration.h"
#include "platform/win32/overlapped_channel.h"
#include "platform/win32/service_block.h"
#include "platform/win32/system_libraries.h"

namespace keyhive::platform {

namespace {

using win32::systemLibraries;

// The machine's HID devices through SetupAPI and HID.DLL. Every query fails
// when the function it needs could not be loaded.
class Win32Bus final : public HidBus {
public:
    bool hidGuid(KhGuid& guid) override {
        const auto& api = systemLibraries();
        // Without the export there is no GUID to give, so the call fails rather than reporting
        // success with guid unset.
        if (!api.HidD_GetHidGuid) return false;
        api.HidD_GetHidGuid(&guid);
        return true;
    }

    bool forEachDevicePath(PathVisitor visit, void* context) override {
        return win32::walkHidInterfaces(visit, context);
    }

    KhHandle openForQuery(const char* path) override {
        // No access rights: enough for attributes and strings, and granted
        // even for devices that another program holds open.
        return CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    }

    void closeQuery(KhHandle device) override {
        // A failed open returns INVALID_HANDLE_VALUE, so any result of openForQuery may be passed
        // here.
        if (device != INVALID_HANDLE_VALUE) CloseHandle(device);
    }

    bool getAttributes(KhHandle device, Attributes& attributes) override {
        const auto& api = systemLibraries();
        if (!api.HidD_GetAttributes) return false;
        win32::HidAttributes record = {};
        // The size field is filled in before the call, as the platform record requires. Only the
        // three ID fields are copied out to the library's Attributes.
        record.size = sizeof record;
        if (!api.HidD_GetAttributes(device, &record)) return false;
        attributes.vendorId = record.vendorId;
        attributes.productId = record.productId;
        attributes.version = record.versionNumber;
        return true;
    }

    bool getString(KhHandle device, StringKind kind, char16_t* buffer, uint32_t bufferBytes) override {
        const auto& api = systemLibraries();
        // Picks the HID.DLL query for the kind. A kind outside the switch leaves query null, and
        // the call fails. bufferBytes is a byte count and is passed through unchanged.
        BOOLEAN(WINAPI * query)(HANDLE, void*, ULONG) = nullptr;
        switch (kind) {
            case StringKind::Manufacturer: query = api.HidD_GetManufacturerString; break;
            case StringKind::Product: query = api.HidD_GetProductString; break;
            case StringKind::SerialNumber: query = api.HidD_GetSerialNumberString; break;
        }
        return query != nullptr && query(device, buffer, bufferBytes);
    }

    bool getIndexedString(KhHandle device, uint32_t index, char16_t* buffer, uint32_t bufferBytes) override {
        const auto& api = systemLibraries();
        // Short-circuits to false when the export is missing; otherwise the BOOLEAN result
        // converts to bool.
        return api.HidD_GetIndexedString && api.HidD_GetIndexedString(device, index, buffer, bufferBytes);
    }

    bool getFeature(KhHandle device, void* report, uint32_t reportBytes) override {
        const auto& api = systemLibraries();
        return api.HidD_GetFeature && api.HidD_GetFeature(device, report, reportBytes);
    }

    bool setNumInputBuffers(KhHandle device, uint32_t buffers) override {
        const auto& api = systemLibraries();
        return api.HidD_SetNumInputBuffers && api.HidD_SetNumInputBuffers(device, buffers);
    }

    std::unique_ptr<DeviceChannel> openChannel(const char* path, ChannelMode mode) override {
        return win32::OverlappedChannel::open(path, mode);
    }

    bool readServiceIdentity(SharedDeviceIdentity& identity) override { return win32::readServiceBlock(identity); }

    bool servicePresent() override { return win32::serviceBlockExists(); }

    KhDevNotify registerNotifications(KhWindow recipient, const KhGuid& hidClass) override {
        return win32::registerHidNotifications(recipient, hidClass);
    }

    bool unregisterNotifications(KhDevNotify registration) override {
        return win32::unregisterHidNotifications(registration);
    }
};

}  // namespace

HidBus& realHidBus() {
    // One bus per process, built on the first call and kept until exit.
    static Win32Bus bus;
    return bus;
}

}  // namespace keyhive::platform
