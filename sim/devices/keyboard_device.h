#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "bus/sim_bus.h"

namespace keyhive::sim {

constexpr uint16_t KEYBOARD_SIM_PRODUCT_ID = 0x1000;

SimDeviceSpec keyboardSpec();

// The keyboard's side of the command set that needs an answer: it keeps the
// ID set with command 0x81 and reports it when asked with command 0x80, at
// once, after a delay, or never. Every command stays in the device's output
// record. Set it on its device once, when plugging: replacing it while a
// delayed answer is due would wait for that answer under the device's lock.
class KeyboardResponder final : public SimResponder {
public:
    explicit KeyboardResponder(std::weak_ptr<SimDevice> device, uint8_t id = 1);
    ~KeyboardResponder() override;  // answers still due are dropped
    KeyboardResponder(const KeyboardResponder&) = delete;
    KeyboardResponder& operator=(const KeyboardResponder&) = delete;

    void onOutputReport(SimDevice& device, const OutputReportBytes& report) override;
    uint8_t id() const { return id_.load(); }

    // For requests from now on. A delay of 0 answers before the write returns.
    void setIdReplyDelay(std::chrono::milliseconds delay);
    void setAnswersIdRequests(bool answers);

private:
    // Shared with the thread that delivers delayed answers, which may outlive
    // this object by a little: the device's last owner can be that thread.
    struct Deliveries;

    std::atomic<uint8_t> id_;
    std::atomic<bool> answers_{true};
    std::atomic<int64_t> delayMs_{0};
    std::shared_ptr<Deliveries> deliveries_;
};

struct SimKeyboard {
    std::shared_ptr<SimDevice> device;
    std::shared_ptr<KeyboardResponder> responder;
};

SimKeyboard plugSimKeyboard(SimBus& bus, uint8_t id = 1);
std::shared_ptr<SimDevice> plugKeyboard(SimBus& bus);

}  // namespace keyhive::sim
