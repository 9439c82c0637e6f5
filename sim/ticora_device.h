#pragma once

#include <memory>

#include "platform/sim/sim_bus.h"

namespace keyhive::sim {

constexpr uint16_t TICORA_SIM_PRODUCT_ID = 0x1014;

SimDeviceSpec ticoraSpec();

// A simulated Ticora on `bus`. Until its transfer protocol is modelled it
// answers feature requests with its stored feature report.
std::shared_ptr<SimDevice> plugTicora(SimBus& bus);

}  // namespace keyhive::sim
