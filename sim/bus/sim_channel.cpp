/*
 * An open channel is a ring of input reports that the device fills under its own mutex. Reads
 * block on the device's condition variable until input, unplug, close or abandon. A write is
 * recorded and answered at once, or held in flight while the device stalls writes.
 */
#include "bus/sim_channel.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "constants.h"

namespace keyhive::sim {

SimChannel::SimChannel(std::shared_ptr<SimDevice> device, uint32_t queueCapacity)
    : device_(std::move(device)), queue_(std::max<uint32_t>(queueCapacity, 1)) {}

SimChannel::~SimChannel() { close(); }

bool SimChannel::usableLocked() const { return !closed_ && device_->plugged_; }

void SimChannel::queueLocked(const uint8_t* report, uint32_t size) {
    const uint32_t capacity = static_cast<uint32_t>(queue_.size());
    // A full ring drops its oldest report: with capacity 2 holding A and B, queueing C leaves B
    // and C.
    if (queued_ == capacity) {
        head_ = (head_ + 1) % capacity;
        --queued_;
    }
    QueuedReport& slot = queue_[(head_ + queued_) % capacity];
    slot.size = std::min<uint32_t>(size, sizeof slot.bytes);
    std::memcpy(slot.bytes, report, slot.size);
    ++queued_;
}

bool SimChannel::readReport(uint8_t* report, uint32_t size, uint32_t& transferred) {
    std::unique_lock<std::mutex> lock(device_->mutex_);
    device_->changed_.wait(lock, [this] { return !usableLocked() || queued_ != 0 || abandoned_; });
    // Unplug or close wins over queued reports, which are then never read.
    if (!usableLocked()) return false;
    // A report that is already there is delivered even after an abandon.
    if (queued_ == 0) return false;
    const QueuedReport& slot = queue_[head_];
    // A report longer than the caller's buffer is cut to size, and its rest is lost.
    transferred = std::min(slot.size, size);
    std::memcpy(report, slot.bytes, transferred);
    head_ = (head_ + 1) % static_cast<uint32_t>(queue_.size());
    --queued_;
    return true;
}

void SimChannel::abandonRead() {
    {
        std::lock_guard<std::mutex> lock(device_->mutex_);
        // Never reset, so every later read returns at once instead of blocking.
        abandoned_ = true;
    }
    device_->changed_.notify_all();
}

bool SimChannel::waitWriteIdle(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(device_->mutex_);
    return device_->changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                      [this] { return !writeInFlight_; });
}

bool SimChannel::startWrite(const uint8_t* report, uint32_t size) {
    OutputReportBytes received{};
    {
        std::lock_guard<std::mutex> lock(device_->mutex_);
        // Only one write may be in flight, and only a report of exactly OUTPUT_REPORT_BYTES is
        // taken.
        if (!usableLocked() || device_->writesFail_ || writeInFlight_ || size != OUTPUT_REPORT_BYTES) return false;
        std::memcpy(pending_.data(), report, size);
        if (device_->writesStall_) {
            writeInFlight_ = true;
            return true;
        }
        device_->outputs_.push_back(pending_);
        received = pending_;
    }
    // The responder is called with the lock released and a copy of the report, since it may send
    // input, which takes the same mutex.
    device_->changed_.notify_all();
    device_->answer(received);
    return true;
}

bool SimChannel::getFeature(uint8_t* report, uint32_t size) {
    {
        std::lock_guard<std::mutex> lock(device_->mutex_);
        if (!usableLocked() || device_->featureFails_) return false;
    }
    std::shared_ptr<SimResponder> responder = device_->responder();
    return responder ? responder->onFeatureRequest(*device_, report, size)
                     : device_->copyFeatureReport(report, size);
}

void SimChannel::close() {
    {
        std::lock_guard<std::mutex> lock(device_->mutex_);
        if (closed_) return;
        closed_ = true;
        // A write still in flight is cancelled: the device never gets it.
        writeInFlight_ = false;
        auto& channels = device_->channels_;
        // Once removed, the channel gets no more reports from sendInput.
        channels.erase(std::remove(channels.begin(), channels.end(), this), channels.end());
    }
    device_->changed_.notify_all();
}

}  // namespace keyhive::sim
