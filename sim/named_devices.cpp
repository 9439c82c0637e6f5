#include "keyboard_device.h"
#include "platform/sim/sim_bus.h"
#include "ticora_device.h"

namespace keyhive::sim {

bool plugNamedDevice(SimBus& bus, const std::string& name) {
    if (name == "ticora") return plugTicora(bus) != nullptr;
    if (name == "keyboard") return plugKeyboard(bus) != nullptr;
    return false;
}

}  // namespace keyhive::sim
