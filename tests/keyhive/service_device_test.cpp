// The device service's device through the exports, over the simulated
// service: offered after the HID devices, identity only inside its
// callback, opened by ID or path but never by name, reports over its pipe.

#include <cstring>

#include "constants.h"
#include "sim_fixture.h"

namespace keyhive::test {
namespace {

// What one enumeration callback received, plus the result and product ID of a hidGetAttributes
// call made inside that callback.
struct Offer {
    KhHandle handle;
    std::string path;
    uint32_t vendorId, productId, version;
    int attributesResult;
    uint16_t attributeProduct;
};

struct Walk {
    std::vector<Offer> offers;
    // Index of the offer at which the callback returns nonzero; -1 never matches, so the walk runs
    // through every offer.
    int stopAt = -1;
};

// The user value carries the Walk. The index compared with stopAt is that of the offer just
// pushed, so stopAt = 1 stops on the second offer.
int KEYHIVE_CALL recordOffer(KhHandle device, const char* path, uint32_t vendorId, uint32_t productId,
                             uint32_t version, uintptr_t user) {
    auto* walk = reinterpret_cast<Walk*>(user);
    Offer offer{device, path, vendorId, productId, version, 0, 0};
    offer.attributesResult = hidGetAttributes(device, nullptr, &offer.attributeProduct, nullptr);
    walk->offers.push_back(offer);
    return static_cast<int>(walk->offers.size()) - 1 == walk->stopAt ? 7 : 0;
}

class ServiceDeviceTest : public SimBusTest {
protected:
    // Closes any open session and stops the service before the base fixture tears down the bus.
    void TearDown() override {
        usbClose();
        bus().stopService();
        SimBusTest::TearDown();
    }

    // Every started service reports version 0x0207; the defaults give our vendor and product
    // 0x1014.
    std::shared_ptr<SimDevice> startService(uint16_t vendorId = KEYHIVE_VENDOR_ID, uint16_t productId = 0x1014,
                                            std::u16string product = u"Ticora") {
        return bus().startService(deviceSpec(vendorId, productId, std::move(product), 0x0207));
    }
};

TEST_F(ServiceDeviceTest, OfferedLastAndOnlyWhenNoCallbackStopped) {
    plug(KEYHIVE_VENDOR_ID, 0x1000);
    plug(0x1234, 0x0001);
    startService();
    Walk walk;
    // When every callback returns 0, hidEnum returns 0. The two plugged HID devices come first and
    // the service comes third.
    EXPECT_EQ(hidEnum(&recordOffer, reinterpret_cast<uintptr_t>(&walk)), 0);
    ASSERT_EQ(walk.offers.size(), 3u);
    const Offer& service = walk.offers.back();
    EXPECT_EQ(service.handle, SERVICE_DEVICE_HANDLE);
    EXPECT_EQ(service.path, SERVICE_PIPE_PATH);
    // Only the low 16 bits are compared, so the test does not depend on how the 16-bit IDs are
    // widened.
    EXPECT_EQ(service.vendorId & 0xFFFF, uint32_t{KEYHIVE_VENDOR_ID});
    EXPECT_EQ(service.productId & 0xFFFF, 0x1014u);
    EXPECT_EQ(service.version & 0xFFFF, 0x0207u);
    EXPECT_EQ(service.attributesResult, 1);
    EXPECT_EQ(service.attributeProduct, 0x1014);

    Walk stopped;
    stopped.stopAt = 1;
    // Stopping at index 1 returns 7 from hidEnum and leaves the service unoffered, since it would
    // have been third.
    EXPECT_EQ(hidEnum(&recordOffer, reinterpret_cast<uintptr_t>(&stopped)), 7);
    EXPECT_EQ(stopped.offers.size(), 2u);

    // The service's own callback result is hidEnum's too.
    Walk stoppedAtService;
    stoppedAtService.stopAt = 2;
    EXPECT_EQ(hidEnum(&recordOffer, reinterpret_cast<uintptr_t>(&stoppedAtService)), 7);
}

TEST_F(ServiceDeviceTest, IdentityAnswersOnlyInsideTheCallbackAndNotForVendorZero) {
    // With vendor 0 the service is still offered, but hidGetAttributes fails inside its callback.
    startService(0x0000, 0x1014);
    Walk walk;
    EXPECT_EQ(hidEnum(&recordOffer, reinterpret_cast<uintptr_t>(&walk)), 0);
    ASSERT_EQ(walk.offers.size(), 1u);
    EXPECT_EQ(walk.offers[0].handle, SERVICE_DEVICE_HANDLE);
    EXPECT_EQ(walk.offers[0].attributesResult, 0);

    startService();
    Walk again;
    hidEnum(&recordOffer, reinterpret_cast<uintptr_t>(&again));
    ASSERT_EQ(again.offers.size(), 1u);
    EXPECT_EQ(again.offers[0].attributesResult, 1);
    char16_t name[16];
    // Outside the callback, the service handle answers neither attributes nor its product string.
    EXPECT_EQ(hidGetAttributes(SERVICE_DEVICE_HANDLE, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(hidGetProductStringW(SERVICE_DEVICE_HANDLE, name, sizeof name), 0);
}

TEST_F(ServiceDeviceTest, OpenedByIdOrPathWhenNoHidDeviceMatchesNeverByName) {
    auto service = startService();
    // Name opens never reach the service, not even the empty substring, which would match any
    // name.
    EXPECT_EQ(usbOpenByName(u"Ticora"), 0);
    EXPECT_EQ(usbOpenByNameSubstr(u""), 0);
    EXPECT_EQ(usbOpenByID(0x1015), 0);
    // 0x00011014 keeps only its low 16 bits, so it matches the service's product.
    EXPECT_EQ(usbOpenByID(0x00011014), 1);
    EXPECT_EQ(service->openChannelCount(), 1u);
    usbClose();
    EXPECT_EQ(usbOpenByDevName(SERVICE_PIPE_PATH), 1);
    EXPECT_EQ(service->openChannelCount(), 1u);
    usbClose();

    // A matching HID device comes first.
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1014);
    // With a matching HID device plugged, the ID open takes that device and the service gets no
    // channel.
    EXPECT_EQ(usbOpenByID(0x1014), 1);
    EXPECT_EQ(device->openChannelCount(), 1u);
    EXPECT_EQ(service->openChannelCount(), 0u);
}

TEST_F(ServiceDeviceTest, ReportsTravelOverTheServiceAndItsEndClosesTheSession) {
    auto service = startService();
    ASSERT_EQ(usbOpenByID(0x1014), 1);
    const uint8_t message[3] = {0x85, 1, 2};
    ASSERT_EQ(usbWriteMsg(message, sizeof message), 1);
    ASSERT_TRUE(service->waitForOutputReports(1, 5000));
    const sim::OutputReportBytes written = service->outputReports()[0];
    // Byte 0 of the written report is 0 and the message starts at byte 1, as for HID devices.
    EXPECT_EQ(written[0], 0);
    EXPECT_EQ(written[1], 0x85);

    // In each input report, byte 1 is a data count and the data follows it. The second report
    // claims 3 but carries only 2 bytes, so just "de" is added.
    service->sendInput({0x00, 0x03, 'a', 'b', 'c', 0, 0, 0, 0});
    service->sendInput({0x00, 0x03, 'd', 'e'});  // short: the count is cut
    syncReader(*service);
    const std::vector<uint8_t> data = readAllData();
    EXPECT_EQ(std::string(data.begin(), data.end()), "abcde");

    uint8_t feature[64];
    uint32_t length = sizeof feature;
    // A feature read fails over the service, but it does not end the session.
    EXPECT_EQ(usbReadFeature(feature, &length), 0);
    EXPECT_EQ(usbIsConnected(), 1);

    bus().stopService();
    // Polls, because the session ends only once the library sees the service gone.
    EXPECT_TRUE(eventually([] { return usbIsConnected() == 0; }));
}

}  // namespace
}  // namespace keyhive::test
