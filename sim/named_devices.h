#pragma once

// The one registry of simulated devices by name: the names that
// KEYHIVE_SIMULATE takes.

#include <string>

#include "bus/sim_bus.h"

namespace keyhive::sim {

// Plugs the device called `name` ("ticora", "keyboard") into `bus`; false
// for an unknown name.
bool plugNamedDevice(SimBus& bus, const std::string& name);

// Plugs each device of a comma-separated list, in order; unknown names are
// passed over.
void plugNamedDevices(SimBus& bus, const std::string& names);

}  // namespace keyhive::sim
