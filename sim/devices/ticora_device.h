#pragma once

#include <memory>

#include "bus/sim_bus.h"
#include "devices/ticora_protocol.h"

namespace keyhive::sim {

constexpr uint16_t TICORA_SIM_PRODUCT_ID = 0x1014;

SimDeviceSpec ticoraSpec();

struct SimTicora {
    std::shared_ptr<SimDevice> device;
    std::shared_ptr<TicoraResponder> responder;
};

// A simulated Ticora on `bus` that speaks the transfer protocol, with both
// tables empty.
SimTicora plugSimTicora(SimBus& bus);

// A few programs for each table, so that a newcomer has something to load.
std::vector<TicoraBlock> sampleTicoraTable(int table);

// The Ticora that KEYHIVE_SIMULATE attaches: holding the sample tables.
std::shared_ptr<SimDevice> plugTicora(SimBus& bus);

}  // namespace keyhive::sim
