#include "platform/simulation.h"

// Natively the simulation is linked in or not at all: a program that does not
// link it leaves the entry unresolved, and the machine's own bus serves.
extern "C" __attribute__((weak)) keyhive::platform::HidBus* keyhiveSimulatedBus(const char* deviceNames);

namespace keyhive::platform {

HidBus* simulatedBus(const char* deviceNames) {
    return keyhiveSimulatedBus != nullptr ? keyhiveSimulatedBus(deviceNames) : nullptr;
}

}  // namespace keyhive::platform
