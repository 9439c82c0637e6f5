/*
 * Checks usbReadFeature on an opened simulated device. It tests how many of the 64 data bytes are
 * copied for each buffer length, and that a failing request keeps the session open.
 */
#include <cstring>

#include "sim_fixture.h"

namespace keyhive::test {
namespace {

struct FeatureCase {
    const char* name;
    uint32_t room;
    uint32_t lengthAfter;
    uint32_t copied;
};

class FeatureReportTest : public SimBusTest, public ::testing::WithParamInterface<FeatureCase> {
protected:
    std::shared_ptr<SimDevice> openWithFeature() {
        auto device = plug(KEYHIVE_VENDOR_ID, 0x1014);
        uint8_t report[65] = {0};
        // Report byte 0 stays 0 and data bytes 1 to 64 hold 0x41 to 0x80, so buffer[i] equal to
        // 0x41 + i shows that the copy starts after byte 0.
        for (int i = 1; i < 65; ++i) report[i] = static_cast<uint8_t>(0x40 + i);
        device->setFeatureReport(report, sizeof report);
        EXPECT_EQ(usbOpenByID(0x1014), 1);
        return device;
    }
};

TEST_P(FeatureReportTest, CopiesAtMost64DataBytes) {
    openWithFeature();
    const FeatureCase& c = GetParam();
    uint8_t buffer[128];
    std::memset(buffer, 0xEE, sizeof buffer);
    uint32_t length = c.room;
    ASSERT_EQ(usbReadFeature(buffer, &length), 1);
    EXPECT_EQ(length, c.lengthAfter);
    for (uint32_t i = 0; i < c.copied; ++i) ASSERT_EQ(buffer[i], 0x41 + i) << i;
    for (uint32_t i = c.copied; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 0xEE) << i;
}

// The length passed in is the room. The copy takes the smaller of the room and 64, and the length
// becomes that count: room 100 gives 64.
const FeatureCase featureCases[] = {
    {"LongBufferGets64", 100, 64, 64},
    {"Exactly64", 64, 64, 64},
    {"ShortBufferKeepsItsLength", 10, 10, 10},
    {"NoRoomCopiesNothing", 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Lengths, FeatureReportTest, ::testing::ValuesIn(featureCases),
                         [](const ::testing::TestParamInfo<FeatureCase>& info) { return info.param.name; });

TEST_F(SimBusTest, FailedFeatureRequestFailsButKeepsTheSession) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1014);
    device->setFeatureFails(true);
    ASSERT_EQ(usbOpenByID(0x1014), 1);
    uint8_t buffer[64];
    uint32_t length = sizeof buffer;
    EXPECT_EQ(usbReadFeature(buffer, &length), 0);
    EXPECT_EQ(usbIsConnected(), 1);
}

}  // namespace
}  // namespace keyhive::test
