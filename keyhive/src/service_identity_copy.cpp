/*
 * Keeps one mutex-guarded copy of the service identity record. Publishing replaces it whole.
 * Withdrawing marks it empty by zeroing only the vendor ID. Both readers refuse while that ID is
 * zero.
 */
#include "service_identity_copy.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace keyhive {

namespace {

std::mutex g_copyLock;
SharedDeviceIdentity g_copy = {};

}  // namespace

void publishServiceIdentity(const SharedDeviceIdentity& identity) {
    std::lock_guard<std::mutex> lock(g_copyLock);
    g_copy = identity;
}

void withdrawServiceIdentity() {
    std::lock_guard<std::mutex> lock(g_copyLock);
    g_copy.vendorId = 0;
}

bool serviceAttributes(platform::Attributes& attributes) {
    std::lock_guard<std::mutex> lock(g_copyLock);
    if (g_copy.vendorId == 0) return false;
    attributes.vendorId = g_copy.vendorId;
    attributes.productId = g_copy.productId;
    attributes.version = g_copy.version;
    return true;
}

bool serviceIndexedString(uint32_t index, KhChar16* buffer, uint32_t bufferBytes) {
    if (buffer == nullptr || bufferBytes < 2) return false;
    std::lock_guard<std::mutex> lock(g_copyLock);
    if (g_copy.vendorId == 0) return false;
    const char16_t* field = nullptr;
    switch (index) {
        case 1: field = g_copy.manufacturer; break;
        case 2: field = g_copy.product; break;
        case 3: field = g_copy.serialNumber; break;
        default: return false;
    }
    // room is at most the product field's size, and room−2 bytes are copied, leaving space for the
    // terminator. With a 10-byte buffer, 8 bytes (four UTF-16 units) are copied and a zero is
    // written at bytes 8–9.
    const uint32_t room = std::min<uint32_t>(bufferBytes, sizeof g_copy.product);
    const uint32_t copied = room - 2;
    std::memcpy(buffer, field, copied);
    const char16_t terminator = 0;
    std::memcpy(reinterpret_cast<uint8_t*>(buffer) + (copied / 2) * 2, &terminator, sizeof terminator);
    return true;
}

}  // namespace keyhive
