#pragma once

#include <cstdint>

namespace keyhive {

constexpr uint32_t SHARED_IDENTITY_BYTES = 1542;
constexpr uint32_t SHARED_STRING_UNITS = 256;

// The device service's published record, byte for byte as it lies in the
// shared block (little-endian, no padding). A vendor ID of 0 means "no device".
struct SharedDeviceIdentity {
    uint16_t vendorId;
    uint16_t productId;
    uint16_t version;
    char16_t manufacturer[SHARED_STRING_UNITS];
    char16_t product[SHARED_STRING_UNITS];
    char16_t serialNumber[SHARED_STRING_UNITS];
};
static_assert(sizeof(SharedDeviceIdentity) == SHARED_IDENTITY_BYTES, "shared record layout");

}  // namespace keyhive
