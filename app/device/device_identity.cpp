#include "device/device_identity.h"

#include <cstdio>
#include <cstring>

#include "keyhive.h"

namespace {

// The timer's maker, as the program names it.
constexpr uint32_t DEVICE_VENDOR_ID = KEYHIVE_VENDOR_ID;

struct Visit {
    IdentitySink sink;
    void* context;
};

constexpr uint32_t PRODUCT_BUFFER_CHARS = 1024;
constexpr uint32_t MANUFACTURER_BUFFER_CHARS = 128;

// Visits every device: the product ID is not looked at, so another product of
// the vendor is shown too, and the last one enumerated stays on screen.
int KEYHIVE_CALL showDeviceIdentity(KhHandle device, const char*, uint32_t vendorId, uint32_t, uint32_t version,
                                    uintptr_t userValue) {
    if ((vendorId & 0xFFFFu) != DEVICE_VENDOR_ID) return 0;
    char product[PRODUCT_BUFFER_CHARS];
    char manufacturer[MANUFACTURER_BUFFER_CHARS];
    std::memset(product, 0, sizeof product);
    std::memset(manufacturer, 0, sizeof manufacturer);
    if (!hidGetProductStringA(device, product, sizeof product)) product[0] = '\0';
    if (!hidGetManufacturerStringA(device, manufacturer, sizeof manufacturer)) manufacturer[0] = '\0';
    // A library that filled the whole buffer still leaves us a terminated text.
    product[sizeof product - 1] = '\0';
    manufacturer[sizeof manufacturer - 1] = '\0';
    const Visit* visit = reinterpret_cast<const Visit*>(userValue);
    visit->sink(visit->context, formatDeviceIdentity(product, manufacturer, version));
    return 0;
}

}  // namespace

std::string formatDeviceIdentity(std::string_view product, std::string_view manufacturer, uint32_t version) {
    char number[16];
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(version & 0xFFFFu));
    std::string text;
    text.append(product).append(" by ").append(manufacturer).append(" -Ver ").append(number);
    return text;
}

int enumerateDeviceIdentities(IdentitySink sink, void* context) {
    Visit visit{sink, context};
    return hidEnum(showDeviceIdentity, reinterpret_cast<uintptr_t>(&visit));
}
