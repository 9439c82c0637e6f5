/*
 * Maps device names to plug functions, and plugs devices from one name or from a comma-separated
 * list.
 */
#include "named_devices.h"

#include "devices/keyboard_device.h"
#include "devices/ticora_device.h"

namespace keyhive::sim {

namespace {

struct NamedDevice {
    const char* name;
    std::shared_ptr<SimDevice> (*plug)(SimBus& bus);
};

// Matched exactly, in this order.
constexpr NamedDevice NAMED_DEVICES[] = {
    {"ticora", &plugTicora},
    {"keyboard", &plugKeyboard},
};

}  // namespace

bool plugNamedDevice(SimBus& bus, const std::string& name) {
    for (const NamedDevice& device : NAMED_DEVICES) {
        if (name == device.name) return device.plug(bus) != nullptr;
    }
    return false;
}

void plugNamedDevices(SimBus& bus, const std::string& names) {
    size_t start = 0;
    // The <= makes a trailing comma, or an empty list, try an empty name once, which matches
    // nothing; "ticora,keyboard" plugs ticora, then keyboard.
    while (start <= names.size()) {
        size_t end = names.find(',', start);
        if (end == std::string::npos) end = names.size();
        plugNamedDevice(bus, names.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace keyhive::sim
