#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/sim/sim_bus.h"

namespace keyhive {

namespace {

std::atomic<bool> g_simulationAsked{false};

// KEYHIVE_SIMULATE is a comma-separated list of simulated devices to attach.
platform::HidBus* chooseBus() {
    const char* simulate = std::getenv("KEYHIVE_SIMULATE");
    const bool fromEnvironment = simulate != nullptr && *simulate != '\0';
    platform::HidBus* bus = &platform::realHidBus();
    if (fromEnvironment || g_simulationAsked.load()) {
        sim::SimBus& simulated = sim::simBus();
        if (fromEnvironment) {
            std::string names(simulate);
            size_t start = 0;
            while (start <= names.size()) {
                size_t end = names.find(',', start);
                if (end == std::string::npos) end = names.size();
                sim::plugNamedDevice(simulated, names.substr(start, end - start));
                start = end + 1;
            }
        }
        bus = &simulated;
    }
    return bus;
}

}  // namespace

platform::HidBus& platform::activeBus() {
    static HidBus* const bus = chooseBus();
    return *bus;
}

bool sim::useSimulatedBus() {
    g_simulationAsked.store(true);
    return &platform::activeBus() == &simBus();
}

}  // namespace keyhive
