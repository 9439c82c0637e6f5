/*
 * Four ways to open a session (by product id, exact product name, part of the product name, or
 * device path), each a matcher callback run over hidEnum. A matcher rejects any device not of
 * KEYHIVE_VENDOR_ID and otherwise returns openDevicePath's result. A nonzero result therefore both
 * stops the enumeration and becomes the export's result. The whole walk runs under the session
 * lock, so the open check and the open cannot be split by another thread taking the same lock.
 */
#include <cstring>
#include <mutex>

#include "constants.h"
#include "device_session.h"
#include "keyhive.h"

using namespace keyhive;

namespace {

constexpr uint32_t PRODUCT_NAME_BYTES = 2048;
// 2048 bytes are 1024 units, and the buffers add one unit for a terminator.
constexpr uint32_t PRODUCT_NAME_UNITS = PRODUCT_NAME_BYTES / 2;

// Runs one open variant: the matcher sees every device and opens the one it
// takes. Refused while a session is open.
int openWith(HidEnumCallback matcher, uintptr_t argument) {
    std::lock_guard<std::recursive_mutex> lock(sessionLock());
    if (deviceSession().open.load()) return 0;
    return hidEnum(matcher, argument);
}

// Only the low 16 bits are compared.
bool ourVendor(uint32_t vendorId) { return (vendorId & 0xFFFF) == KEYHIVE_VENDOR_ID; }

// The product string, bounded and terminated. The service's device has none
// to offer here, so the name variants never open it.
bool productName(KhHandle device, char16_t (&name)[PRODUCT_NAME_UNITS + 1]) {
    if (device == SERVICE_DEVICE_HANDLE) return false;
    // Zeroed first and given only PRODUCT_NAME_BYTES, so the last unit stays a terminator whatever
    // the bus writes.
    std::memset(name, 0, sizeof name);
    return platform::activeBus().getString(device, platform::StringKind::Product, name, PRODUCT_NAME_BYTES);
}

size_t unitLength(const char16_t* text) {
    size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

bool contains(const char16_t* text, const char16_t* part) {
    const size_t textLength = unitLength(text);
    const size_t partLength = unitLength(part);
    if (partLength > textLength) return false;
    // An empty part matches any name, since a zero-length memcmp at offset 0 compares equal.
    for (size_t at = 0; at + partLength <= textLength; ++at) {
        if (std::memcmp(text + at, part, partLength * sizeof(char16_t)) == 0) return true;
    }
    return false;
}

int KEYHIVE_CALL matchId(KhHandle, const char* path, uint32_t vendorId, uint32_t productId, uint32_t,
                         uintptr_t wanted) {
    // wanted arrives already masked to 16 bits by usbOpenByID.
    if (!ourVendor(vendorId) || (productId & 0xFFFF) != wanted) return 0;
    return openDevicePath(path);
}

int KEYHIVE_CALL matchName(KhHandle device, const char* path, uint32_t vendorId, uint32_t, uint32_t,
                           uintptr_t wanted) {
    char16_t name[PRODUCT_NAME_UNITS + 1];
    if (!ourVendor(vendorId) || !productName(device, name)) return 0;
    const char16_t* want = reinterpret_cast<const char16_t*>(wanted);
    const size_t length = unitLength(want);
    // Both lengths and units must match, so the name "K" does not match a device named "KH".
    if (length != unitLength(name) || std::memcmp(name, want, length * sizeof(char16_t)) != 0) return 0;
    return openDevicePath(path);
}

int KEYHIVE_CALL matchNamePart(KhHandle device, const char* path, uint32_t vendorId, uint32_t, uint32_t,
                               uintptr_t wanted) {
    char16_t name[PRODUCT_NAME_UNITS + 1];
    if (!ourVendor(vendorId) || !productName(device, name)) return 0;
    if (!contains(name, reinterpret_cast<const char16_t*>(wanted))) return 0;
    return openDevicePath(path);
}

int KEYHIVE_CALL matchPath(KhHandle, const char* path, uint32_t vendorId, uint32_t, uint32_t, uintptr_t wanted) {
    // Unlike the name matchers, this and matchId can accept the service device that hidEnum offers
    // last, through its ids or SERVICE_PIPE_PATH.
    if (!ourVendor(vendorId) || std::strcmp(path, reinterpret_cast<const char*>(wanted)) != 0) return 0;
    return openDevicePath(path);
}

}  // namespace

extern "C" {

int KEYHIVE_CALL usbOpenByID(uint32_t id) { return openWith(&matchId, id & 0xFFFF); }

int KEYHIVE_CALL usbOpenByName(const KhChar16* productName) {
    // A null name is refused before the session lock is taken.
    if (productName == nullptr) return 0;
    return openWith(&matchName, reinterpret_cast<uintptr_t>(productName));
}

int KEYHIVE_CALL usbOpenByNameSubstr(const KhChar16* productNamePart) {
    if (productNamePart == nullptr) return 0;
    return openWith(&matchNamePart, reinterpret_cast<uintptr_t>(productNamePart));
}

int KEYHIVE_CALL usbOpenByDevName(const char* devicePath) {
    if (devicePath == nullptr) return 0;
    return openWith(&matchPath, reinterpret_cast<uintptr_t>(devicePath));
}

}  // extern "C"
