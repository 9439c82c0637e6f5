#pragma once

// The seam to the simulation (sim/), which lives outside the library: the
// library knows only this entry point and the bus it hands back. On Windows
// the entry is exported by keyhive_sim.dll, a module that is loaded only from
// keyhive.dll's own folder; natively a program has it when it links the
// simulation.

#include "platform/platform.h"

// The simulated bus, with the devices named in `deviceNames` (the
// comma-separated list of KEYHIVE_SIMULATE) attached the first time it is
// asked for. Lives as long as the process. Never null.
extern "C" keyhive::platform::HidBus* keyhiveSimulatedBus(const char* deviceNames);

namespace keyhive::platform {

// The simulation module's file name and its entry's exported name.
constexpr wchar_t SIMULATION_MODULE_NAME[] = L"keyhive_sim.dll";
constexpr char SIMULATION_ENTRY_NAME[] = "keyhiveSimulatedBus";

// The simulated bus from keyhiveSimulatedBus, when this build can reach the
// simulation; null otherwise. Provided once per platform.
HidBus* simulatedBus(const char* deviceNames);

// Makes every export use `bus`, whatever the environment says. Must come
// before the library's first call; false when it came too late and another
// bus is already in use.
bool useBus(HidBus& bus);

}  // namespace keyhive::platform
