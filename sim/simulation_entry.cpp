#include <mutex>

#include "bus/sim_bus.h"
#include "named_devices.h"
#include "platform/simulation.h"

// The library's way in: keyhive_sim.dll exports this (keyhive_sim.def), and a
// native program that links the simulation has it. The devices are plugged
// once per process, so a library that is unloaded and loaded again finds
// them still there, as it would real ones.
extern "C" keyhive::platform::HidBus* keyhiveSimulatedBus(const char* deviceNames) {
    static std::once_flag attached;
    keyhive::sim::SimBus& bus = keyhive::sim::simBus();
    std::call_once(attached, [&] {
        if (deviceNames != nullptr) keyhive::sim::plugNamedDevices(bus, deviceNames);
    });
    return &bus;
}
