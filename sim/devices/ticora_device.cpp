/*
 * Describes the simulated Ticora timer and plugs it, either bare or loaded with two sample program
 * tables. Each sample program is a 16-byte block built by block(): five display codes, the manual
 * byte, then five 16-bit times. plugTicora plugs the device first and fills both tables after it
 * is on the bus.
 */
#include "devices/ticora_device.h"

namespace keyhive::sim {

namespace {

// The name's display codes (digits are their own codes, 0x10 a blank, 0x80
// a colon after the position), the manual-name byte, then the green,
// yellow, total, over and stop points in seconds, little-endian.
TicoraBlock block(std::initializer_list<uint8_t> name, uint8_t manual, std::initializer_list<uint16_t> times) {
    // Zero-initialised, so unused name bytes stay zero. The layout is name at bytes 0-4, manual at
    // 5, times at 6-15; five times fill exactly those 10 bytes. Example: 300 is written as 0x2C
    // then 0x01.
    TicoraBlock b{};
    size_t i = 0;
    for (uint8_t code : name) b[i++] = code;
    b[5] = manual;
    i = 6;
    for (uint16_t t : times) {
        b[i++] = static_cast<uint8_t>(t & 0xFF);
        b[i++] = static_cast<uint8_t>(t >> 8);
    }
    return b;
}

}  // namespace

SimDeviceSpec ticoraSpec() {
    SimDeviceSpec spec;
    spec.vendorId = KEYHIVE_VENDOR_ID;
    spec.productId = TICORA_SIM_PRODUCT_ID;
    spec.version = 0x0100;
    spec.manufacturer = u"Keyhive Devices";
    spec.product = u"Ticora Timer";
    spec.serialNumber = u"TC-000001";
    return spec;
}

SimTicora plugSimTicora(SimBus& bus) {
    SimTicora ticora;
    ticora.device = bus.plug(ticoraSpec());
    ticora.responder = std::make_shared<TicoraResponder>(bus, ticora.device);
    ticora.device->setResponder(ticora.responder);
    return ticora;
}

std::vector<TicoraBlock> sampleTicoraTable(int table) {
    // Table 0 gets three programs; any other value gives the four programs of the second list.
    if (table == 0) {
        return {
            block({0x85, 0x00, 0x00, 0x10, 0x10}, 0, {180, 240, 300, 330, 360}),        // 5:00
            block({0x01, 0x80, 0x00, 0x00, 0x10}, 0, {420, 540, 600, 630, 660}),        // 10:00
            block({0x0C, 0x0A, 0x0F, 0x0E, 0x10}, 1, {60, 90, 120, 150, 180}),          // CAFE
        };
    }
    return {
        block({0x82, 0x00, 0x00, 0x10, 0x10}, 0, {60, 90, 120, 135, 150}),              // 2:00
        block({0x87, 0x03, 0x00, 0x10, 0x10}, 0, {300, 390, 450, 480, 510}),            // 7:30
        block({0x0B, 0x0E, 0x0E, 0x0F, 0x10}, 1, {30, 45, 60, 70, 80}),                 // BEEF
        block({0x01, 0x85, 0x00, 0x00, 0x10}, 0, {600, 780, 900, 930, 960}),            // 15:00
    };
}

std::shared_ptr<SimDevice> plugTicora(SimBus& bus) {
    SimTicora ticora = plugSimTicora(bus);
    // Table indexes 0 and 1; setTable uses only the low bit of the index.
    ticora.responder->setTable(0, sampleTicoraTable(0));
    ticora.responder->setTable(1, sampleTicoraTable(1));
    return ticora.device;
}

}  // namespace keyhive::sim
