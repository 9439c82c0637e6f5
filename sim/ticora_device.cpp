/*
 * Builds the fixed identity of a simulated Ticora timer and plugs a new device with that identity
 * into the given bus.
 */
#include "ticora_device.h"

namespace keyhive::sim {

SimDeviceSpec ticoraSpec() {
    SimDeviceSpec spec;
    spec.vendorId = 0x0483;
    spec.productId = TICORA_SIM_PRODUCT_ID;
    spec.version = 0x0100;
    spec.manufacturer = u"Keyhive Devices";
    spec.product = u"Ticora Timer";
    spec.serialNumber = u"TC-000001";
    return spec;
}

std::shared_ptr<SimDevice> plugTicora(SimBus& bus) { return bus.plug(ticoraSpec()); }

}  // namespace keyhive::sim
