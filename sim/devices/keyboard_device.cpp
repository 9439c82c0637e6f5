/*
 * Simulates a keyboard that keeps an ID and reports it in an input report when asked: either at
 * once on the writing thread, or later from a worker thread. The responder owns a shared
 * Deliveries block holding the pending replies, a weak pointer to the device and that worker. The
 * worker starts on the first delayed request and runs until the responder is destroyed. The
 * destructor sets the stop flag and wakes the worker, then joins it, or detaches it when the
 * destructor runs on the worker itself.
 */
#include "devices/keyboard_device.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace keyhive::sim {

namespace {

constexpr uint8_t REQUEST_ID_COMMAND = 0x80;
constexpr uint8_t SET_ID_COMMAND = 0x81;
constexpr uint8_t ID_REPLY_KIND = 0x80;

// Report ID 0, then the reply kind, then the ID.
void sendIdReply(SimDevice& device, uint8_t id) { device.sendInput({0x00, ID_REPLY_KIND, id}); }

}  // namespace

// due is unordered; run always takes the earliest deadline, so replies with different delays go
// out by due time, not by request order.
struct KeyboardResponder::Deliveries {
    struct DueReply {
        std::chrono::steady_clock::time_point due;
        uint8_t id;
    };

    std::weak_ptr<SimDevice> device;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<DueReply> due;
    bool stopping = false;
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            if (due.empty()) {
                // Woken by a new reply or by the stop flag; the loop checks stopping first.
                changed.wait(lock);
                continue;
            }
            const auto next = std::min_element(due.begin(), due.end(),
                                               [](const DueReply& a, const DueReply& b) { return a.due < b.due; });
            // A copy: the list may grow, and move, during the wait.
            const auto nextDue = next->due;
            if (std::chrono::steady_clock::now() < nextDue) {
                // Any notify cuts the wait short, so a newly queued, earlier reply is
                // reconsidered; a spurious wake just loops.
                changed.wait_until(lock, nextDue);
                continue;
            }
            const uint8_t id = next->id;
            // Removed before sending, so each reply is sent at most once.
            due.erase(next);
            // Sending happens unlocked, so onOutputReport can queue more replies meanwhile.
            lock.unlock();
            // A device that has gone meanwhile gets nothing to send.
            if (std::shared_ptr<SimDevice> target = device.lock()) sendIdReply(*target, id);
            lock.lock();
        }
    }
};

SimDeviceSpec keyboardSpec() {
    SimDeviceSpec spec;
    spec.vendorId = KEYHIVE_VENDOR_ID;
    spec.productId = KEYBOARD_SIM_PRODUCT_ID;
    spec.version = 0x0200;
    spec.manufacturer = u"Keyhive Devices";
    spec.product = u"Keyhive Keyboard";
    spec.serialNumber = u"KB-000001";
    return spec;
}

KeyboardResponder::KeyboardResponder(std::weak_ptr<SimDevice> device, uint8_t id)
    : id_(id), deliveries_(std::make_shared<Deliveries>()) {
    deliveries_->device = std::move(device);
}

KeyboardResponder::~KeyboardResponder() {
    {
        std::lock_guard<std::mutex> lock(deliveries_->mutex);
        deliveries_->stopping = true;
    }
    deliveries_->changed.notify_all();
    std::thread& thread = deliveries_->thread;
    // No delayed request was ever made, so no thread exists to end.
    if (!thread.joinable()) return;
    // Dropping the device on the delivering thread ends up here; that thread
    // keeps the deliveries alive and leaves once it sees the stop.
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
    } else {
        thread.join();
    }
}

void KeyboardResponder::setIdReplyDelay(std::chrono::milliseconds delay) { delayMs_.store(delay.count()); }

void KeyboardResponder::setAnswersIdRequests(bool answers) { answers_.store(answers); }

void KeyboardResponder::onOutputReport(SimDevice& device, const OutputReportBytes& report) {
    switch (report[1]) {
        // Replies already queued keep the ID read when they were requested.
        case SET_ID_COMMAND: id_.store(report[2]); break;
        case REQUEST_ID_COMMAND: {
            if (!answers_.load()) break;
            const int64_t delayMs = delayMs_.load();
            // A zero or negative delay answers synchronously, inside the write.
            if (delayMs <= 0) {
                sendIdReply(device, id_.load());
                break;
            }
            Deliveries& deliveries = *deliveries_;
            {
                std::lock_guard<std::mutex> lock(deliveries.mutex);
                deliveries.due.push_back(
                    {std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), id_.load()});
                if (!deliveries.thread.joinable()) {
                    // The lambda's own shared pointer keeps Deliveries alive while the thread
                    // runs, even after the responder is gone.
                    deliveries.thread = std::thread([keep = deliveries_] { keep->run(); });
                }
            }
            deliveries.changed.notify_all();
            break;
        }
        default: break;
    }
}

SimKeyboard plugSimKeyboard(SimBus& bus, uint8_t id) {
    SimKeyboard keyboard;
    keyboard.device = bus.plug(keyboardSpec());
    // The responder holds the device only weakly, so device and responder do not keep each other
    // alive.
    keyboard.responder = std::make_shared<KeyboardResponder>(keyboard.device, id);
    keyboard.device->setResponder(keyboard.responder);
    return keyboard;
}

std::shared_ptr<SimDevice> plugKeyboard(SimBus& bus) { return plugSimKeyboard(bus).device; }

}  // namespace keyhive::sim
