// The library on a machine where HID.DLL or SETUPAPI.dll cannot be loaded.
// The test registration hides one of them from the loader and names it in
// KEYHIVE_TEST_MISSING_LIBRARY. Every function that needs the missing
// library fails as a whole, even with the device service publishing a
// matching device, and nothing crashes.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "keyhive.h"
#include "named_block.h"
#include "pipe_server.h"
#include "shared_device_identity.h"

namespace keyhive::test {
namespace {

int g_callbacks = 0;

int KEYHIVE_CALL countCall(KhHandle, const char*, uint32_t, uint32_t, uint32_t, uintptr_t) {
    ++g_callbacks;
    return 0;
}

std::string missingLibrary() {
    const char* name = std::getenv("KEYHIVE_TEST_MISSING_LIBRARY");
    return name ? name : "";
}

class MissingSystemLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(missingLibrary().empty()) << "set KEYHIVE_TEST_MISSING_LIBRARY";
        // Without this the test would prove nothing.
        HMODULE module = LoadLibraryA(missingLibrary().c_str());
        if (module) FreeLibrary(module);
        ASSERT_EQ(module, nullptr) << missingLibrary() << " is still loadable";
    }
    bool hidMissing() const { return _stricmp(missingLibrary().c_str(), "HID.DLL") == 0; }
};

TEST_F(MissingSystemLibrary, GuidIsWrittenOnlyWithHid) {
    KhGuid guid;
    std::memset(&guid, 0xA5, sizeof guid);
    KhGuid untouched = guid;
    hidGetGUID(&guid);
    EXPECT_EQ(std::memcmp(&guid, &untouched, sizeof guid) == 0, hidMissing());
}

// The service's device is not offered either: the enumeration failed as a
// whole before it came to the service.
TEST_F(MissingSystemLibrary, EnumerationAndOpenVariantsFailEvenWithTheServicePresent) {
    SharedDeviceIdentity identity = {};
    identity.vendorId = KEYHIVE_VENDOR_ID;
    identity.productId = 0x1014;
    std::memcpy(identity.product, u"Ticora Timer", sizeof u"Ticora Timer");
    NamedBlock block(SERVICE_BLOCK_NAME, &identity, sizeof identity);
    ASSERT_TRUE(block.valid());
    PipeServer pipe(SERVICE_PIPE);
    ASSERT_TRUE(pipe.valid());

    g_callbacks = 0;
    EXPECT_EQ(hidEnum(&countCall, 0), 0);
    EXPECT_EQ(g_callbacks, 0);
    EXPECT_EQ(usbOpenByID(0x1014), 0);
    EXPECT_EQ(usbOpenByDevName(SERVICE_PIPE), 0);
    EXPECT_EQ(usbOpenByName(u"Ticora Timer"), 0);
    EXPECT_EQ(usbOpenByNameSubstr(u""), 0);
    EXPECT_EQ(usbOpen(), 0);
    EXPECT_EQ(usbIsConnected(), 0);
    // The lock was given back: a second round behaves the same.
    EXPECT_EQ(usbOpenByID(0x1014), 0);
}

TEST_F(MissingSystemLibrary, HidQueriesFailWithoutHid) {
    if (!hidMissing()) GTEST_SKIP() << "HID.DLL is present";
    // Any handle: without HID.DLL no query can succeed.
    HANDLE device = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(device, nullptr);
    uint16_t vendorId = 0x1234;
    KhChar16 wide[32];
    char narrow[32];
    uint8_t report[65] = {};
    EXPECT_EQ(hidGetAttributes(device, &vendorId, nullptr, nullptr), 0);
    EXPECT_EQ(vendorId, 0x1234);
    EXPECT_EQ(hidGetManufacturerStringW(device, wide, sizeof wide), 0);
    EXPECT_EQ(hidGetProductStringW(device, wide, sizeof wide), 0);
    EXPECT_EQ(hidGetSerialNumberStringW(device, wide, sizeof wide), 0);
    EXPECT_EQ(hidGetManufacturerStringA(device, narrow, sizeof narrow), 0);
    EXPECT_EQ(hidGetProductStringA(device, narrow, sizeof narrow), 0);
    EXPECT_EQ(hidGetSerialNumberStringA(device, narrow, sizeof narrow), 0);
    EXPECT_EQ(hidGetIndexedStringW(device, 1, wide, sizeof wide), 0);
    EXPECT_EQ(hidGetIndexedStringA(device, 1, narrow, sizeof narrow), 0);
    EXPECT_EQ(hidGetFeature(device, report, sizeof report), 0);
    EXPECT_EQ(hidSetNumInputBuffers(device, 64), 0);
    CloseHandle(device);
}

}  // namespace
}  // namespace keyhive::test
