/*
 * Holds at most one simulated service device, at the service pipe path, and publishes its identity
 * in a fixed-layout structure. service_ is the only state. Each method reads or swaps it under the
 * bus mutex, then works on its own copy of the pointer, so unplugging and reading the spec happen
 * without the lock. Starting a service first stops any earlier one.
 */
#include <algorithm>
#include <cstring>

#include "constants.h"
#include "bus/sim_bus.h"

namespace keyhive::sim {

namespace {

// Copies at most SHARED_STRING_UNITS code units, so longer text is cut; units past the copy are
// left as they were, which readServiceIdentity has zeroed beforehand.
void copyField(const std::u16string& text, char16_t (&field)[SHARED_STRING_UNITS]) {
    // A full field carries no terminator, as the service may publish it.
    const size_t units = std::min<size_t>(text.size(), SHARED_STRING_UNITS);
    std::memcpy(field, text.data(), units * sizeof(char16_t));
}

}  // namespace

std::shared_ptr<SimDevice> SimBus::startService(SimDeviceSpec spec) {
    // Replaces, never stacks: the old service is unplugged before the new one exists.
    stopService();
    auto service = std::make_shared<SimDevice>(std::move(spec), SERVICE_PIPE_PATH);
    // The pipe carries no feature reports.
    service->setFeatureFails(true);
    std::lock_guard<std::mutex> lock(mutex_);
    service_ = service;
    return service;
}

void SimBus::stopService() {
    std::shared_ptr<SimDevice> service;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        service = std::move(service_);
    }
    // Unplugged outside the lock; with no service running this does nothing.
    if (service) service->unplug();
}

std::shared_ptr<SimDevice> SimBus::serviceAt(const char* path) const {
    if (path == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    // Only an exact path match returns the service; any other path gives null.
    if (service_ && service_->path() == path) return service_;
    return nullptr;
}

bool SimBus::servicePresent() {
    std::lock_guard<std::mutex> lock(mutex_);
    return service_ != nullptr;
}

bool SimBus::readServiceIdentity(SharedDeviceIdentity& identity) {
    std::shared_ptr<SimDevice> service;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        service = service_;
    }
    if (!service) return false;
    const SimDeviceSpec& spec = service->spec();
    // Zeroing first gives each string shorter than its field a terminator, e.g. a 9-unit serial
    // leaves unit 9 onwards zero.
    std::memset(&identity, 0, sizeof identity);
    identity.vendorId = spec.vendorId;
    identity.productId = spec.productId;
    identity.version = spec.version;
    copyField(spec.manufacturer, identity.manufacturer);
    copyField(spec.product, identity.product);
    copyField(spec.serialNumber, identity.serialNumber);
    return true;
}

}  // namespace keyhive::sim
