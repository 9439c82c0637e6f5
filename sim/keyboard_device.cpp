/*
 * A simpler keyboard responder. It stores an ID on command 0x81, and on 0x80 answers at once, from
 * the writing thread, with an input report of ID 0, reply kind 0x80 and the stored ID.
 * plugKeyboard plugs the device and gives it a responder whose ID starts at 1.
 */
#include "keyboard_device.h"

namespace keyhive::sim {

namespace {

constexpr uint8_t REQUEST_ID_COMMAND = 0x80;
constexpr uint8_t SET_ID_COMMAND = 0x81;

}  // namespace

SimDeviceSpec keyboardSpec() {
    SimDeviceSpec spec;
    spec.vendorId = 0x0483;
    spec.productId = KEYBOARD_SIM_PRODUCT_ID;
    spec.version = 0x0200;
    spec.manufacturer = u"Keyhive Devices";
    spec.product = u"Keyhive Keyboard";
    spec.serialNumber = u"KB-000001";
    return spec;
}

void KeyboardResponder::onOutputReport(SimDevice& device, const OutputReportBytes& report) {
    switch (report[1]) {
        case SET_ID_COMMAND: id_.store(report[2]); break;
        case REQUEST_ID_COMMAND: device.sendInput({0x00, 0x80, id_.load()}); break;
        default: break;
    }
}

std::shared_ptr<SimDevice> plugKeyboard(SimBus& bus) {
    std::shared_ptr<SimDevice> device = bus.plug(keyboardSpec());
    device->setResponder(std::make_shared<KeyboardResponder>());
    return device;
}

}  // namespace keyhive::sim
