/*
 * Per-device queries (attributes, strings, feature reports, input buffer count) dispatch on the
 * handle. SERVICE_DEVICE_HANDLE is answered from the service identity copy, and any other handle
 * goes to the active HID bus. The string sources share the WideStringSource signature, so each
 * wide export calls its source directly and each narrow export passes the same source to
 * fetchNarrowString for conversion. Each export reduces its boolean result to 1 or 0.
 */
#include "keyhive.h"
#include "narrow_string.h"
#include "platform/platform.h"
#include "service_identity_copy.h"

using namespace keyhive;

namespace {

bool isService(KhHandle device) { return device == SERVICE_DEVICE_HANDLE; }

// For the service device, the manufacturer, product and serial strings come from fixed indices 1,
// 2 and 3. For a bus device, a null buffer passes only with zero bytes.
bool wideString(KhHandle device, platform::StringKind kind, uint32_t serviceIndex, KhChar16* buffer,
                uint32_t bufferBytes) {
    if (isService(device)) return serviceIndexedString(serviceIndex, buffer, bufferBytes);
    if (buffer == nullptr && bufferBytes != 0) return false;
    return platform::activeBus().getString(device, kind, buffer, bufferBytes);
}

// The unused index parameter lets these three match WideStringSource.
bool manufacturerSource(KhHandle device, uint32_t, KhChar16* buffer, uint32_t bytes) {
    return wideString(device, platform::StringKind::Manufacturer, 1, buffer, bytes);
}
bool productSource(KhHandle device, uint32_t, KhChar16* buffer, uint32_t bytes) {
    return wideString(device, platform::StringKind::Product, 2, buffer, bytes);
}
bool serialNumberSource(KhHandle device, uint32_t, KhChar16* buffer, uint32_t bytes) {
    return wideString(device, platform::StringKind::SerialNumber, 3, buffer, bytes);
}
// The caller's index goes to both paths, so on the service device index 1 returns the same string
// as the manufacturer query.
bool indexedSource(KhHandle device, uint32_t index, KhChar16* buffer, uint32_t bytes) {
    if (isService(device)) return serviceIndexedString(index, buffer, bytes);
    if (buffer == nullptr && bytes != 0) return false;
    return platform::activeBus().getIndexedString(device, index, buffer, bytes);
}

}  // namespace

extern "C" {

// Null output pointers are skipped, so a caller may ask for one field only. Nothing is written
// when the lookup fails.
int KEYHIVE_CALL hidGetAttributes(KhHandle device, uint16_t* vendorId, uint16_t* productId, uint16_t* version) {
    platform::Attributes attributes;
    const bool found = isService(device) ? serviceAttributes(attributes)
                                         : platform::activeBus().getAttributes(device, attributes);
    if (!found) return 0;
    if (vendorId) *vendorId = attributes.vendorId;
    if (productId) *productId = attributes.productId;
    if (version) *version = attributes.version;
    return 1;
}

int KEYHIVE_CALL hidGetManufacturerStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes) {
    return manufacturerSource(device, 0, buffer, bufferBytes) ? 1 : 0;
}
int KEYHIVE_CALL hidGetProductStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes) {
    return productSource(device, 0, buffer, bufferBytes) ? 1 : 0;
}
int KEYHIVE_CALL hidGetSerialNumberStringW(KhHandle device, KhChar16* buffer, uint32_t bufferBytes) {
    return serialNumberSource(device, 0, buffer, bufferBytes) ? 1 : 0;
}
int KEYHIVE_CALL hidGetIndexedStringW(KhHandle device, uint32_t index, KhChar16* buffer, uint32_t bufferBytes) {
    return indexedSource(device, index, buffer, bufferBytes) ? 1 : 0;
}

// The narrow forms size their buffers in 8-bit characters, while the wide forms take bytes.
int KEYHIVE_CALL hidGetManufacturerStringA(KhHandle device, char* buffer, uint32_t bufferChars) {
    return fetchNarrowString(&manufacturerSource, device, 0, buffer, bufferChars);
}
int KEYHIVE_CALL hidGetProductStringA(KhHandle device, char* buffer, uint32_t bufferChars) {
    return fetchNarrowString(&productSource, device, 0, buffer, bufferChars);
}
int KEYHIVE_CALL hidGetSerialNumberStringA(KhHandle device, char* buffer, uint32_t bufferChars) {
    return fetchNarrowString(&serialNumberSource, device, 0, buffer, bufferChars);
}
int KEYHIVE_CALL hidGetIndexedStringA(KhHandle device, uint32_t index, char* buffer, uint32_t bufferChars) {
    return fetchNarrowString(&indexedSource, device, index, buffer, bufferChars);
}

int KEYHIVE_CALL hidGetFeature(KhHandle device, void* report, uint32_t reportBytes) {
    // A null report is refused before the bus is reached.
    if (report == nullptr) return 0;
    return platform::activeBus().getFeature(device, report, reportBytes) ? 1 : 0;
}

int KEYHIVE_CALL hidSetNumInputBuffers(KhHandle device, uint32_t buffers) {
    return platform::activeBus().setNumInputBuffers(device, buffers) ? 1 : 0;
}

}  // extern "C"
