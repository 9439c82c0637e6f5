#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "keyhive.h"

namespace keyhive::sim {

using OutputReportBytes = std::array<uint8_t, 65>;

// Who a simulated device says it is.
struct SimDeviceSpec {
    uint16_t vendorId = KEYHIVE_VENDOR_ID;
    uint16_t productId = 0;
    uint16_t version = 0x0100;
    std::u16string manufacturer;
    std::u16string product;
    std::u16string serialNumber;
    // String descriptors by index; 1, 2 and 3 default to the three above.
    std::map<uint32_t, std::u16string> indexedStrings;
};

class SimDevice;

// A device's own behaviour: how it answers output and feature reports. The
// protocol devices under devices/ implement it. Called without any lock of the
// bus held, on the thread that wrote or asked; it may send input.
class SimResponder {
public:
    virtual ~SimResponder() = default;
    // Each output report, after it was recorded.
    virtual void onOutputReport(SimDevice& device, const OutputReportBytes& report);
    // Fills `report` (byte 0 holds the report ID asked for). False fails the
    // request. By default the device's stored feature report answers.
    virtual bool onFeatureRequest(SimDevice& device, uint8_t* report, uint32_t size);
};

class SimChannel;

// One simulated HID device. Made by SimBus::plug; everything here is safe to
// call from any thread.
class SimDevice {
public:
    SimDevice(SimDeviceSpec spec, std::string path);
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    const SimDeviceSpec& spec() const { return spec_; }
    const std::string& path() const { return path_; }
    bool plugged() const;

    // Device to host: one input report (at most 9 bytes; shorter ones arrive
    // short) to every open channel. When a channel's queue is full its oldest
    // report is dropped, as a HID driver does.
    void sendInput(const uint8_t* report, uint32_t size);
    void sendInput(std::initializer_list<uint8_t> report);
    // Queue size, in reports, of channels opened from now on.
    void setInputQueueCapacity(uint32_t reports);

    // The stored feature report, 65 bytes with the report ID in byte 0.
    void setFeatureReport(const uint8_t* report, uint32_t size);
    bool copyFeatureReport(uint8_t* report, uint32_t size) const;

    // Host to device: every output report received, in order.
    std::vector<OutputReportBytes> outputReports() const;
    size_t outputReportCount() const;
    void clearOutputReports();  // keeps the record's memory for the next ones
    void reserveOutputReports(size_t count);
    bool waitForOutputReports(size_t count, uint32_t timeoutMs) const;

    void setResponder(std::shared_ptr<SimResponder> responder);

    // Faults and situations.
    void setHeldElsewhere(bool held);      // opening for read and write fails
    void setWritesStall(bool stall);       // writes stay in flight ...
    void releaseStalledWrites();           // ... until released here
    void setWritesFail(bool fail);         // writes are rejected at once
    void setFeatureFails(bool fail);

    size_t openChannelCount() const;
    uint32_t numInputBuffers() const;  // as last set through a query handle

private:
    friend class SimBus;
    friend class SimChannel;

    void unplug();
    void answer(const OutputReportBytes& report);
    std::shared_ptr<SimResponder> responder() const;

    const SimDeviceSpec spec_;
    const std::string path_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool plugged_ = true;
    bool heldElsewhere_ = false;
    bool writesStall_ = false;
    bool writesFail_ = false;
    bool featureFails_ = false;
    uint32_t inputQueueCapacity_ = 32;
    uint32_t numInputBuffers_ = 32;
    OutputReportBytes feature_{};
    std::vector<OutputReportBytes> outputs_;
    std::vector<SimChannel*> channels_;
    std::shared_ptr<SimResponder> responder_;
};

}  // namespace keyhive::sim
