#pragma once

#include <memory>
#include <vector>

#include "platform/platform.h"
#include "bus/sim_device.h"

namespace keyhive::sim {

// A simulated device opened for reading and writing. Its state is guarded by
// the device's mutex, so device events (input, unplug) and the channel's
// calls see one order.
class SimChannel final : public platform::DeviceChannel {
public:
    SimChannel(std::shared_ptr<SimDevice> device, uint32_t queueCapacity);
    ~SimChannel() override;

    bool readReport(uint8_t* report, uint32_t size, uint32_t& transferred) override;
    void abandonRead() override;
    bool waitWriteIdle(uint32_t timeoutMs) override;
    bool startWrite(const uint8_t* report, uint32_t size) override;
    bool getFeature(uint8_t* report, uint32_t size) override;
    void close() override;

private:
    friend class SimDevice;

    struct QueuedReport {
        uint8_t bytes[9];
        uint32_t size;
    };

    // With the device's mutex held.
    void queueLocked(const uint8_t* report, uint32_t size);
    bool usableLocked() const;

    const std::shared_ptr<SimDevice> device_;
    std::vector<QueuedReport> queue_;
    uint32_t head_ = 0;
    uint32_t queued_ = 0;
    bool abandoned_ = false;
    bool closed_ = false;
    bool writeInFlight_ = false;
    OutputReportBytes pending_{};
};

}  // namespace keyhive::sim
