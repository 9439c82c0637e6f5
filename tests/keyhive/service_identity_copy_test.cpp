/*
 * Publishes one SharedDeviceIdentity and checks how serviceIndexedString copies its strings into
 * caller buffers. Index 1 gives the manufacturer and index 2 the product. The product fills its
 * whole field with no terminator, so the copy must cut it and add one. Small buffers are tested to
 * show that only whole units are written and one unit is always kept for the terminator. Other
 * tests show that indexes outside 1 to 3, and any call after the identity is withdrawn, return
 * false, and that serviceAttributes stops answering too.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "service_identity_copy.h"

namespace keyhive {
namespace {

class ServiceIdentityCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedDeviceIdentity identity = {};
        identity.vendorId = KEYHIVE_VENDOR_ID;
        identity.productId = 0x1014;
        identity.version = 0x0100;
        // A product string that fills its whole field, without terminator.
        for (uint32_t i = 0; i < SHARED_STRING_UNITS; ++i) identity.product[i] = static_cast<char16_t>(u'a' + i % 26);
        const std::u16string maker = u"Maker";
        std::memcpy(identity.manufacturer, maker.c_str(), (maker.size() + 1) * 2);
        publishServiceIdentity(identity);
    }
    void TearDown() override { withdrawServiceIdentity(); }
};

TEST_F(ServiceIdentityCopyTest, StringsAreCutTo255UnitsAndTerminated) {
    KhChar16 buffer[300];
    std::memset(buffer, 0xEE, sizeof buffer);
    // 600 bytes is more than the field needs, so the cut comes from the field size, not from the
    // buffer.
    ASSERT_TRUE(serviceIndexedString(2, buffer, 600));
    for (int i = 0; i < 255; ++i) ASSERT_EQ(buffer[i], static_cast<char16_t>(u'a' + i % 26)) << i;
    EXPECT_EQ(buffer[255], 0);
    EXPECT_EQ(buffer[256], 0xEEEE);  // nothing past the 512 bytes of the field
}

TEST_F(ServiceIdentityCopyTest, SmallAndOddBuffersStayInside) {
    struct Case {
        uint32_t bytes;
        bool result;
        std::u16string expected;  // units written, terminator included
    };
    // The byte count is rounded down to whole units, and one unit goes to the terminator. 0 or 1
    // byte cannot hold a terminator, so the call fails and writes nothing. 5 bytes give 2 units,
    // "M" and the terminator. 8 bytes give 4 units, "Mak" and the terminator.
    const Case cases[] = {
        {0, false, u""},
        {1, false, u""},
        {2, true, std::u16string(1, u'\0')},
        {5, true, std::u16string(u"M") + u'\0'},
        {8, true, std::u16string(u"Mak") + u'\0'},
    };
    for (const Case& c : cases) {
        uint8_t bytes[16];
        std::memset(bytes, 0xEE, sizeof bytes);
        EXPECT_EQ(serviceIndexedString(1, reinterpret_cast<KhChar16*>(bytes), c.bytes), c.result) << c.bytes;
        const size_t writtenBytes = c.expected.size() * 2;
        EXPECT_EQ(std::memcmp(bytes, c.expected.data(), writtenBytes), 0) << c.bytes;
        // Every byte after the written units must still be 0xEE, including the fifth byte of the
        // 5-byte case.
        for (size_t i = writtenBytes; i < sizeof bytes; ++i) ASSERT_EQ(bytes[i], 0xEE) << c.bytes << " byte " << i;
    }
}

TEST_F(ServiceIdentityCopyTest, OnlyIndexesOneToThreeAndOnlyWhilePublished) {
    KhChar16 buffer[16];
    EXPECT_FALSE(serviceIndexedString(4, buffer, sizeof buffer));
    EXPECT_FALSE(serviceIndexedString(0, buffer, sizeof buffer));
    platform::Attributes attributes;
    EXPECT_TRUE(serviceAttributes(attributes));
    EXPECT_EQ(attributes.productId, 0x1014);
    // After withdrawal, both calls must fail even for a valid index; TearDown withdraws once more.
    withdrawServiceIdentity();
    EXPECT_FALSE(serviceAttributes(attributes));
    EXPECT_FALSE(serviceIndexedString(1, buffer, sizeof buffer));
}

}  // namespace
}  // namespace keyhive
