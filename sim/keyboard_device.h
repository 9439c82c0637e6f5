#pragma once

#include <atomic>
#include <memory>

#include "platform/sim/sim_bus.h"

namespace keyhive::sim {

constexpr uint16_t KEYBOARD_SIM_PRODUCT_ID = 0x1000;

SimDeviceSpec keyboardSpec();

// The keyboard's side of the command set that needs an answer: it keeps the
// ID set with command 0x81 and reports it when asked with command 0x80. Every
// command stays in the device's output record.
class KeyboardResponder final : public SimResponder {
public:
    explicit KeyboardResponder(uint8_t id = 1) : id_(id) {}
    void onOutputReport(SimDevice& device, const OutputReportBytes& report) override;
    uint8_t id() const { return id_.load(); }

private:
    std::atomic<uint8_t> id_;
};

std::shared_ptr<SimDevice> plugKeyboard(SimBus& bus);

}  // namespace keyhive::sim
