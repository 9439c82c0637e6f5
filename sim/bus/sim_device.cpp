/*
 * Holds a simulated device's state under one mutex, which its channels share. It wakes everyone
 * waiting on changed_ after each change that a read, waitWriteIdle or waitForOutputReports may be
 * waiting for. Responders are always called with that mutex released, because they may send input
 * or answer from the stored feature report, and both lock it again.
 */
#include "bus/sim_device.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "bus/sim_channel.h"

namespace keyhive::sim {

// By default an output report is only recorded, and nothing answers it.
void SimResponder::onOutputReport(SimDevice&, const OutputReportBytes&) {}

bool SimResponder::onFeatureRequest(SimDevice& device, uint8_t* report, uint32_t size) {
    return device.copyFeatureReport(report, size);
}

SimDevice::SimDevice(SimDeviceSpec spec, std::string path) : spec_(std::move(spec)), path_(std::move(path)) {}

bool SimDevice::plugged() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return plugged_;
}

void SimDevice::unplug() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Never set back to true; plugging again makes a new device.
        plugged_ = false;
    }
    changed_.notify_all();
}

void SimDevice::sendInput(const uint8_t* report, uint32_t size) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Input to an unplugged device, or to one with no open channel, is dropped.
        if (!plugged_) return;
        for (SimChannel* channel : channels_) channel->queueLocked(report, size);
    }
    changed_.notify_all();
}

void SimDevice::sendInput(std::initializer_list<uint8_t> report) {
    sendInput(report.begin(), static_cast<uint32_t>(report.size()));
}

void SimDevice::setInputQueueCapacity(uint32_t reports) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A capacity of 0 becomes 1.
    inputQueueCapacity_ = std::max<uint32_t>(reports, 1);
}

void SimDevice::setFeatureReport(const uint8_t* report, uint32_t size) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared first, so a short report leaves zeros after it rather than old bytes; a longer one
    // is cut to 65.
    feature_.fill(0);
    std::memcpy(feature_.data(), report, std::min<size_t>(size, feature_.size()));
}

bool SimDevice::copyFeatureReport(uint8_t* report, uint32_t size) const {
    // As with a HID driver, the buffer must hold the whole report.
    if (size < feature_.size()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    const uint8_t reportId = report[0];
    std::memcpy(report, feature_.data(), feature_.size());
    // The caller's report ID stays in byte 0; the other bytes come from the stored report.
    report[0] = reportId;
    return true;
}

std::vector<OutputReportBytes> SimDevice::outputReports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outputs_;
}

size_t SimDevice::outputReportCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return outputs_.size();
}

void SimDevice::clearOutputReports() {
    std::lock_guard<std::mutex> lock(mutex_);
    outputs_.clear();
}

void SimDevice::reserveOutputReports(size_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    outputs_.reserve(count);
}

bool SimDevice::waitForOutputReports(size_t count, uint32_t timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return outputs_.size() >= count; });
}

void SimDevice::setResponder(std::shared_ptr<SimResponder> responder) {
    std::lock_guard<std::mutex> lock(mutex_);
    responder_ = std::move(responder);
}

std::shared_ptr<SimResponder> SimDevice::responder() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return responder_;
}

void SimDevice::setHeldElsewhere(bool held) {
    std::lock_guard<std::mutex> lock(mutex_);
    heldElsewhere_ = held;
}

void SimDevice::setWritesStall(bool stall) {
    std::lock_guard<std::mutex> lock(mutex_);
    writesStall_ = stall;
}

void SimDevice::releaseStalledWrites() {
    std::vector<OutputReportBytes> released;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (SimChannel* channel : channels_) {
            // Only channels holding a stalled write release one. Each is answered below, in
            // channel order, after the lock is gone.
            if (!channel->writeInFlight_) continue;
            // Recorded before the write counts as done, so the next write
            // cannot overtake it.
            outputs_.push_back(channel->pending_);
            channel->writeInFlight_ = false;
            released.push_back(channel->pending_);
        }
    }
    changed_.notify_all();
    for (const OutputReportBytes& report : released) answer(report);
}

void SimDevice::setWritesFail(bool fail) {
    std::lock_guard<std::mutex> lock(mutex_);
    writesFail_ = fail;
}

void SimDevice::setFeatureFails(bool fail) {
    std::lock_guard<std::mutex> lock(mutex_);
    featureFails_ = fail;
}

size_t SimDevice::openChannelCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return channels_.size();
}

uint32_t SimDevice::numInputBuffers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return numInputBuffers_;
}

void SimDevice::answer(const OutputReportBytes& report) {
    // The responder is copied under the lock and called without it, so a setResponder during the
    // call does not destroy it.
    if (std::shared_ptr<SimResponder> responder = this->responder()) responder->onOutputReport(*this, report);
}

}  // namespace keyhive::sim
