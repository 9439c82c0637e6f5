#include <atomic>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/simulation.h"

namespace keyhive::platform {

namespace {

std::atomic<HidBus*> g_chosenByCaller{nullptr};

// KEYHIVE_SIMULATE asks for the simulation; where it cannot be reached the
// machine's own bus serves, as if the variable were not set.
HidBus* chooseBus() {
    if (HidBus* chosen = g_chosenByCaller.load()) return chosen;
    const char* simulate = std::getenv("KEYHIVE_SIMULATE");
    if (simulate != nullptr && *simulate != '\0') {
        if (HidBus* simulated = simulatedBus(simulate)) return simulated;
    }
    return &realHidBus();
}

}  // namespace

HidBus& activeBus() {
    static HidBus* const bus = chooseBus();
    return *bus;
}

bool useBus(HidBus& bus) {
    g_chosenByCaller.store(&bus);
    return &activeBus() == &bus;
}

}  // namespace keyhive::platform
