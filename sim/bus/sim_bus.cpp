/*
 * Simulates the HID bus. Plugged devices are kept in plug order under mutex_, each query handle
 * holds its device by shared pointer, and channels open on a plugged device or on the service.
 * Query calls go through queried, which answers null once the device is unplugged, so a stale
 * handle fails. Where a call needs both locks, the bus lock is released before the device's own
 * mutex is taken.
 */
#include "bus/sim_bus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bus/sim_channel.h"

namespace keyhive::sim {

namespace {

// The HID device-interface class, as the machine's own bus reports it.
constexpr KhGuid HID_CLASS_GUID = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// Copies at most bufferBytes / 2 units and adds a terminator only when room is left: "abc" into 8
// bytes gets a terminator at unit 3, into 6 bytes it gets none, and an odd 7 bytes counts as 6.
bool copyString(const std::u16string& text, char16_t* buffer, uint32_t bufferBytes) {
    // A device without the string answers nothing, as a real one does.
    if (text.empty() || buffer == nullptr) return false;
    const size_t room = bufferBytes / 2;
    if (room == 0) return false;
    const size_t copied = std::min(text.size(), room);
    std::memcpy(buffer, text.data(), copied * sizeof(char16_t));
    if (copied < room) buffer[copied] = 0;
    return true;
}

}  // namespace

SimBus::~SimBus() {
    for (QueryHandle* query : queries_) delete query;
}

std::shared_ptr<SimDevice> SimBus::plug(SimDeviceSpec spec) {
    // emplace does not overwrite, so an index 1 to 3 that the spec already sets keeps its own
    // string. An empty field still gets an entry, which copyString then answers with false.
    for (uint32_t index = 1; index <= 3; ++index) {
        const std::u16string& text =
            index == 1 ? spec.manufacturer : index == 2 ? spec.product : spec.serialNumber;
        spec.indexedStrings.emplace(index, text);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    char path[128];
    // The instance number rises under mutex_ with every plug, so two devices with the same IDs
    // still get different paths.
    std::snprintf(path, sizeof path, "\\\\?\\hid#vid_%04x&pid_%04x#sim&%u#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                  spec.vendorId, spec.productId, nextInstance_++);
    auto device = std::make_shared<SimDevice>(std::move(spec), path);
    devices_.push_back(device);
    // mutex_ is let go before notify so that it is not held while recipients are messaged.
    lock.unlock();
    notify(DBT_DEVICEARRIVAL);
    return device;
}

void SimBus::unplug(const std::shared_ptr<SimDevice>& device) {
    if (!device) return;
    bool wasPlugged;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto kept = std::remove(devices_.begin(), devices_.end(), device);
        // False when the device was not listed, as on a second unplug. No removal message is sent
        // then, though device->unplug still runs.
        wasPlugged = kept != devices_.end();
        devices_.erase(kept, devices_.end());
    }
    device->unplug();
    if (wasPlugged) notify(DBT_DEVICEREMOVECOMPLETE);
}

void SimBus::unplugAll() {
    // Walks a copy, since unplug erases from devices_ under mutex_.
    for (const std::shared_ptr<SimDevice>& device : devices()) unplug(device);
}

std::vector<std::shared_ptr<SimDevice>> SimBus::devices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return devices_;
}

bool SimBus::hidGuid(KhGuid& guid) {
    guid = HID_CLASS_GUID;
    return true;
}

bool SimBus::forEachDevicePath(platform::PathVisitor visit, void* context) {
    // The visitor may open devices; the walk holds no lock meanwhile.
    std::vector<std::string> paths;
    for (const std::shared_ptr<SimDevice>& device : devices()) paths.push_back(device->path());
    for (const std::string& path : paths) {
        // A visitor returning false ends the walk early; the result is true either way.
        if (!visit(context, path.c_str())) break;
    }
    return true;
}

std::shared_ptr<SimDevice> SimBus::pluggedAt(const char* path) const {
    if (path == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::shared_ptr<SimDevice>& device : devices_) {
        if (device->path() == path) return device;
    }
    return nullptr;
}

KhHandle SimBus::openForQuery(const char* path) {
    std::shared_ptr<SimDevice> device = pluggedAt(path);
    if (!device) return platform::invalidHandle();
    // The handle keeps the device alive after an unplug; queried then turns it away.
    auto* query = new QueryHandle{std::move(device)};
    std::lock_guard<std::mutex> lock(mutex_);
    queries_.insert(query);
    return query;
}

void SimBus::closeQuery(KhHandle device) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = queries_.find(static_cast<QueryHandle*>(device));
    // An unknown or already closed handle is ignored, so a second close does nothing.
    if (found == queries_.end()) return;
    delete *found;
    queries_.erase(found);
}

std::shared_ptr<SimDevice> SimBus::queried(KhHandle device) const {
    std::shared_ptr<SimDevice> found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto query = queries_.find(static_cast<QueryHandle*>(device));
        if (query == queries_.end()) return nullptr;
        found = (*query)->device;
    }
    // plugged() takes the device's mutex, so it is asked only after the bus lock is released.
    return found->plugged() ? found : nullptr;
}

bool SimBus::getAttributes(KhHandle device, platform::Attributes& attributes) {
    std::shared_ptr<SimDevice> found = queried(device);
    if (!found) return false;
    attributes.vendorId = found->spec().vendorId;
    attributes.productId = found->spec().productId;
    attributes.version = found->spec().version;
    return true;
}

bool SimBus::getString(KhHandle device, platform::StringKind kind, char16_t* buffer, uint32_t bufferBytes) {
    std::shared_ptr<SimDevice> found = queried(device);
    if (!found) return false;
    const SimDeviceSpec& spec = found->spec();
    switch (kind) {
        case platform::StringKind::Manufacturer: return copyString(spec.manufacturer, buffer, bufferBytes);
        case platform::StringKind::Product: return copyString(spec.product, buffer, bufferBytes);
        case platform::StringKind::SerialNumber: return copyString(spec.serialNumber, buffer, bufferBytes);
    }
    return false;
}

bool SimBus::getIndexedString(KhHandle device, uint32_t index, char16_t* buffer, uint32_t bufferBytes) {
    std::shared_ptr<SimDevice> found = queried(device);
    if (!found) return false;
    auto text = found->spec().indexedStrings.find(index);
    // An index with no entry, or with an empty string, answers false.
    return text != found->spec().indexedStrings.end() && copyString(text->second, buffer, bufferBytes);
}

bool SimBus::getFeature(KhHandle device, void* report, uint32_t reportBytes) {
    std::shared_ptr<SimDevice> found = queried(device);
    if (!found || report == nullptr) return false;
    {
        std::lock_guard<std::mutex> lock(found->mutex_);
        // The device lock is dropped before the responder runs, because the default answer,
        // copyFeatureReport, takes the same mutex again.
        if (found->featureFails_) return false;
    }
    std::shared_ptr<SimResponder> responder = found->responder();
    auto* bytes = static_cast<uint8_t*>(report);
    return responder ? responder->onFeatureRequest(*found, bytes, reportBytes)
                     : found->copyFeatureReport(bytes, reportBytes);
}

bool SimBus::setNumInputBuffers(KhHandle device, uint32_t buffers) {
    std::shared_ptr<SimDevice> found = queried(device);
    // The same bounds a HID driver keeps.
    if (!found || buffers < 2 || buffers > 512) return false;
    std::lock_guard<std::mutex> lock(found->mutex_);
    found->numInputBuffers_ = buffers;
    return true;
}

std::unique_ptr<platform::DeviceChannel> SimBus::openChannel(const char* path, platform::ChannelMode) {
    std::shared_ptr<SimDevice> device = pluggedAt(path);
    // A path not on the HID list may still be the service's pipe.
    if (!device) device = serviceAt(path);
    if (!device) return nullptr;
    std::lock_guard<std::mutex> lock(device->mutex_);
    if (!device->plugged_ || device->heldElsewhere_) return nullptr;
    // The queue capacity is read now, so setInputQueueCapacity changes only channels opened later.
    auto channel = std::make_unique<SimChannel>(device, device->inputQueueCapacity_);
    // The device holds the raw pointer until the channel's close removes it.
    device->channels_.push_back(channel.get());
    return channel;
}

SimBus& simBus() {
    static SimBus bus;
    return bus;
}

}  // namespace keyhive::sim
