// The library's HID functions over the machine's own bus (no simulated
// devices): whatever HID devices this Windows, or wine, provides.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "keyhive.h"

namespace {

// One device as hidEnum offered it, together with what the queries on its handle returned while
// the callback ran; each has* flag is true only when that string query returned 1.
struct FoundDevice {
    std::string path;
    uint32_t vendorId, productId, version;
    bool attributesMatch;
    std::u16string product;
    std::string productNarrow;
    std::u16string manufacturer;
    bool hasProduct, hasProductNarrow, hasManufacturer;
};

// user carries the address of the vector to fill. Returning 0 lets the walk go on to the next
// device, so the whole bus is recorded.
int KEYHIVE_CALL recordDevice(KhHandle device, const char* path, uint32_t vendorId, uint32_t productId,
                              uint32_t version, uintptr_t user) {
    // The device service may be running in another test; only HID devices
    // are of interest here.
    if (device == SERVICE_DEVICE_HANDLE) return 0;
    // The ids arrive as 32-bit values; only their low 16 bits are kept, the width hidGetAttributes
    // reports them in.
    FoundDevice found{path, vendorId & 0xFFFF, productId & 0xFFFF, version & 0xFFFF, false, {}, {}, {},
                      false, false, false};
    uint16_t vid = 0, pid = 0, ver = 0;
    // True only when the query succeeds and all three fields equal the masked values the callback
    // was given.
    found.attributesMatch = hidGetAttributes(device, &vid, &pid, &ver) == 1 && vid == found.vendorId &&
                            pid == found.productId && ver == found.version;
    KhChar16 wide[256] = {};
    // The size passed is sizeof, so 512 bytes for these 256 units.
    found.hasProduct = hidGetProductStringW(device, wide, sizeof wide) == 1;
    if (found.hasProduct) found.product = wide;
    char narrow[256] = {};
    found.hasProductNarrow = hidGetProductStringA(device, narrow, sizeof narrow) == 1;
    if (found.hasProductNarrow) found.productNarrow = narrow;
    KhChar16 maker[256] = {};
    found.hasManufacturer = hidGetManufacturerStringW(device, maker, sizeof maker) == 1;
    if (found.hasManufacturer) found.manufacturer = maker;
    reinterpret_cast<std::vector<FoundDevice>*>(user)->push_back(found);
    return 0;
}

// Counts the non-service devices it sees and returns 7 at once, a value
// NonzeroCallbackResultEndsTheWalk expects hidEnum to hand back.
int KEYHIVE_CALL stopAtFirst(KhHandle device, const char*, uint32_t, uint32_t, uint32_t, uintptr_t user) {
    if (device == SERVICE_DEVICE_HANDLE) return 0;
    ++*reinterpret_cast<int*>(user);
    return 7;
}

std::string narrowed(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) out += unit < 0x80 ? static_cast<char>(unit) : '?';
    return out;
}

class RealHidBus : public ::testing::Test {
protected:
    // Runs once for the suite and fills devices_ for every test. hidEnum must return 0 because
    // recordDevice never stops the walk.
    static void SetUpTestSuite() {
        // The machine's bus is the one chosen when nothing asks for simulation.
        ASSERT_EQ(std::getenv("KEYHIVE_SIMULATE"), nullptr);
        ASSERT_EQ(hidEnum(&recordDevice, reinterpret_cast<uintptr_t>(&devices_)), 0);
        for (const FoundDevice& device : devices_) {
            std::printf("HID device %04X:%04X version %04X product \"%s\" manufacturer \"%s\" path %s\n",
                        device.vendorId, device.productId, device.version, narrowed(device.product).c_str(),
                        narrowed(device.manufacturer).c_str(), device.path.c_str());
        }
        std::printf("%u HID devices\n", static_cast<unsigned>(devices_.size()));
    }

    static std::vector<FoundDevice> devices_;
};

std::vector<FoundDevice> RealHidBus::devices_;

TEST_F(RealHidBus, GuidIsTheHidInterfaceClass) {
    KhGuid guid = {};
    hidGetGUID(&guid);
    const KhGuid hidClass = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
    EXPECT_EQ(std::memcmp(&guid, &hidClass, sizeof guid), 0);
}

TEST_F(RealHidBus, EachDeviceIsOfferedWithItsIdentity) {
    if (devices_.empty()) GTEST_SKIP() << "this machine has no HID devices";
    for (const FoundDevice& device : devices_) {
        SCOPED_TRACE(device.path);
        EXPECT_FALSE(device.path.empty());
        EXPECT_TRUE(device.attributesMatch);
        EXPECT_TRUE(device.hasProduct);
        // The 8-bit form is the same text whenever it fits in 8 bits.
        if (device.hasProductNarrow) {
            EXPECT_EQ(narrowed(device.product), device.productNarrow);
        }
    }
}

// With at least one HID device, the first one makes stopAtFirst return 7. That ends the walk after
// exactly one counted call.
TEST_F(RealHidBus, NonzeroCallbackResultEndsTheWalk) {
    if (devices_.empty()) GTEST_SKIP() << "this machine has no HID devices";
    int calls = 0;
    EXPECT_EQ(hidEnum(&stopAtFirst, reinterpret_cast<uintptr_t>(&calls)), 7);
    EXPECT_EQ(calls, 1);
}

TEST_F(RealHidBus, OpenVariantsSkipOtherVendors) {
    // Closes any session left by an earlier test, so usbIsConnected reflects only the opens tried
    // here.
    usbClose();
    for (const FoundDevice& device : devices_) {
        if (device.vendorId == KEYHIVE_VENDOR_ID) continue;
        SCOPED_TRACE(device.path);
        EXPECT_EQ(usbOpenByID(device.productId), 0);
        EXPECT_EQ(usbOpenByDevName(device.path.c_str()), 0);
        if (device.hasProduct) {
            EXPECT_EQ(usbOpenByName(reinterpret_cast<const KhChar16*>(device.product.c_str())), 0);
        }
        EXPECT_EQ(usbIsConnected(), 0);
    }
    // An empty text is part of every product name: only the vendor stops it.
    bool makerDevicePresent = false;
    for (const FoundDevice& device : devices_) makerDevicePresent |= device.vendorId == KEYHIVE_VENDOR_ID;
    // A device of the library's own vendor could rightly be opened by an empty substring or by
    // usbOpen. These checks therefore run only when no such device is present.
    if (!makerDevicePresent) {
        EXPECT_EQ(usbOpenByNameSubstr(u""), 0);
        EXPECT_EQ(usbOpen(), 0);
        EXPECT_EQ(usbIsConnected(), 0);
    }
}

TEST_F(RealHidBus, QueriesOnAHandleThatIsNoDeviceFail) {
    KhChar16 wide[64];
    char narrow[64];
    uint8_t report[65] = {};
    uint16_t vendorId = 0x1234;
    // An event is a valid handle that is not a HID device, so every query on it must fail.
    const KhHandle stale = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(stale, nullptr);
    EXPECT_EQ(hidGetAttributes(stale, &vendorId, nullptr, nullptr), 0);
    // The unchanged value shows that the failed query wrote nothing to its output.
    EXPECT_EQ(vendorId, 0x1234);
    EXPECT_EQ(hidGetProductStringW(stale, wide, sizeof wide), 0);
    EXPECT_EQ(hidGetManufacturerStringA(stale, narrow, sizeof narrow), 0);
    EXPECT_EQ(hidGetIndexedStringW(stale, 1, wide, sizeof wide), 0);
    EXPECT_EQ(hidGetFeature(stale, report, sizeof report), 0);
    EXPECT_EQ(hidSetNumInputBuffers(stale, 64), 0);
    CloseHandle(stale);
}

}  // namespace
