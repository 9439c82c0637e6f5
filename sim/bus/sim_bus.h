#pragma once

// The simulated HID bus and its control API. Tests and the simulated devices
// (devices/) use it to plug and unplug devices, send their input and look at
// what the library wrote to them.

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/simulation.h"
#include "bus/sim_device.h"

namespace keyhive::sim {

class SimBus final : public platform::HidBus {
public:
    SimBus() = default;
    ~SimBus() override;

    // Devices are enumerated in the order they were plugged.
    std::shared_ptr<SimDevice> plug(SimDeviceSpec spec);
    void unplug(const std::shared_ptr<SimDevice>& device);
    void unplugAll();
    std::vector<std::shared_ptr<SimDevice>> devices() const;

    // The simulated device service: it publishes the spec's identity and is
    // reached through the service's pipe path; it is not on the HID list and
    // answers no feature request. Starting replaces a running service (whose
    // sessions then end); stopping ends its sessions as a broken pipe does.
    std::shared_ptr<SimDevice> startService(SimDeviceSpec spec);
    void stopService();

    bool hidGuid(KhGuid& guid) override;
    bool forEachDevicePath(platform::PathVisitor visit, void* context) override;
    KhHandle openForQuery(const char* path) override;
    void closeQuery(KhHandle device) override;
    bool getAttributes(KhHandle device, platform::Attributes& attributes) override;
    bool getString(KhHandle device, platform::StringKind kind, char16_t* buffer, uint32_t bufferBytes) override;
    bool getIndexedString(KhHandle device, uint32_t index, char16_t* buffer, uint32_t bufferBytes) override;
    bool getFeature(KhHandle device, void* report, uint32_t reportBytes) override;
    bool setNumInputBuffers(KhHandle device, uint32_t buffers) override;
    std::unique_ptr<platform::DeviceChannel> openChannel(const char* path, platform::ChannelMode mode) override;
    bool readServiceIdentity(SharedDeviceIdentity& identity) override;
    bool servicePresent() override;
    // Each plug and each unplug of a device on the HID list is one message
    // to every registered recipient, sent from the plugging thread.
    KhDevNotify registerNotifications(KhWindow recipient, const KhGuid& hidClass) override;
    bool unregisterNotifications(KhDevNotify registration) override;

private:
    struct QueryHandle {
        std::shared_ptr<SimDevice> device;
    };

    // The plugged device a live query handle refers to, or null.
    std::shared_ptr<SimDevice> queried(KhHandle device) const;
    std::shared_ptr<SimDevice> pluggedAt(const char* path) const;
    std::shared_ptr<SimDevice> serviceAt(const char* path) const;

    struct Registration;
    void notify(uint32_t event);

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SimDevice>> devices_;
    std::set<QueryHandle*> queries_;
    unsigned nextInstance_ = 1;
    std::shared_ptr<SimDevice> service_;
    std::vector<std::shared_ptr<Registration>> registrations_;
};

// The one simulated bus of the process.
SimBus& simBus();

// Makes the library linked into this program use the simulated bus, whatever
// the environment says. Must come before the library's first call; false
// when it came too late and another bus is already in use. Inline, so that
// only programs that link the library itself have it, not the simulation
// module.
inline bool useSimulatedBus() { return platform::useBus(simBus()); }

}  // namespace keyhive::sim
