/*
 * Checks the one-line text formatDeviceIdentity makes from product, manufacturer and version.
 */
#include <gtest/gtest.h>

#include "device/device_identity.h"

namespace {

TEST(DeviceIdentity, ShowsProductManufacturerAndTheLow16BitsOfTheVersionInDecimal) {
    struct Case {
        const char* product;
        const char* manufacturer;
        uint32_t version;
        const char* text;
    };
    // Only the low 16 bits of the version show: 0x12345 keeps 0x2345, which is 9029. Empty strings
    // still give the separators.
    const Case cases[] = {
        {"Ticora Timer", "Keyhive Devices", 0x0100, "Ticora Timer by Keyhive Devices -Ver 256"},
        {"Ticora Timer", "Keyhive Devices", 0x12345, "Ticora Timer by Keyhive Devices -Ver 9029"},
        {"", "", 0, " by  -Ver 0"},  // unreadable strings stay empty
        {"Panel", "X", 0xFFFF, "Panel by X -Ver 65535"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDeviceIdentity(c.product, c.manufacturer, c.version), c.text);
}

}  // namespace
