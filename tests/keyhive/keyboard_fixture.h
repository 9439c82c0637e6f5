#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "devices/keyboard_device.h"
#include "sim_fixture.h"

namespace keyhive::test {

using Bytes = std::vector<uint8_t>;

// One command report: its command byte, its header and the data the
// header's count announces.
struct Block {
    uint8_t command;
    Bytes header;
    Bytes data;
};

// A session open on the simulated keyboard, its output record empty.
class KeyboardTest : public SimBusTest {
protected:
    void SetUp() override {
        SimBusTest::SetUp();
        keyboard_ = sim::plugSimKeyboard(bus(), 0x21);
        ASSERT_EQ(usbOpenByID(sim::KEYBOARD_SIM_PRODUCT_ID), 1);
    }

    SimDevice& device() { return *keyboard_.device; }
    sim::KeyboardResponder& responder() { return *keyboard_.responder; }

    // Every report written since the last call, as byte vectors.
    std::vector<Bytes> takeReports() {
        std::vector<Bytes> taken;
        for (const auto& report : device().outputReports()) taken.emplace_back(report.begin(), report.end());
        device().clearOutputReports();
        return taken;
    }

    // Every report since the last call, cut to the bytes its command
    // carries: `header` bytes from byte 2, of which the one at `countAt`
    // counts the `unit`-byte items that follow.
    std::vector<Block> takeBlocks(size_t header, size_t countAt, size_t unit) {
        std::vector<Block> blocks;
        for (const Bytes& report : takeReports()) {
            Block block;
            block.command = report[1];
            block.header.assign(report.begin() + 2, report.begin() + 2 + header);
            const size_t count = block.header.at(countAt) * unit;
            const auto start = report.begin() + 2 + header;
            block.data.assign(start, start + std::min<size_t>(count, report.end() - start));
            blocks.push_back(block);
        }
        return blocks;
    }

    sim::SimKeyboard keyboard_;
};

}  // namespace keyhive::test
