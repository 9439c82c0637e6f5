/*
 * Gives every keyhive test a simulated bus with no devices, a closed session and empty rings. It
 * also has helpers to plug a device with a fixed manufacturer and serial number, to wait until the
 * reader has caught up with a device, to take all pending data and to poll a condition. SetUp
 * switches keyhive to the simulated bus and drains both rings through a scratch device; TearDown
 * closes the session and unplugs every device.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "keyhive.h"
#include "bus/sim_bus.h"

namespace keyhive::test {

using sim::SimDevice;
using sim::SimDeviceSpec;

// Only the vendor, product, version and product string vary between devices; the version defaults
// to 0x0100.
inline SimDeviceSpec deviceSpec(uint16_t vendorId, uint16_t productId, std::u16string product,
                                uint16_t version = 0x0100) {
    SimDeviceSpec spec;
    spec.vendorId = vendorId;
    spec.productId = productId;
    spec.version = version;
    spec.manufacturer = u"Keyhive Devices";
    spec.product = std::move(product);
    spec.serialNumber = u"SN-42";
    return spec;
}

// Every test starts with the simulated bus empty, the session closed and
// both rings empty (the rings outlive sessions, so a scratch device is
// opened once to drain them).
class SimBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the simulated bus cannot be selected, the test stops here.
        ASSERT_TRUE(sim::useSimulatedBus());
        usbClose();
        bus().unplugAll();
        // Product 0x7777 is used only here, so usbOpenByID reaches this scratch device alone.
        auto scratch = bus().plug(deviceSpec(KEYHIVE_VENDOR_ID, 0x7777, u"Scratch"));
        ASSERT_EQ(usbOpenByID(0x7777), 1);
        uint8_t buffer[4096];
        uint32_t length = sizeof buffer;
        // One usbReadData call with a 4096-byte buffer is taken to empty the data ring.
        ASSERT_EQ(usbReadData(buffer, &length), 1);
        // Messages are read one at a time until a read returns length 0, which means the ring is
        // empty.
        do {
            length = sizeof buffer;
            ASSERT_EQ(usbReadMsg(buffer, &length), 1);
        } while (length != 0);
        usbClose();
        bus().unplug(scratch);
    }

    void TearDown() override {
        usbClose();
        bus().unplugAll();
    }

    static sim::SimBus& bus() { return sim::simBus(); }

    std::shared_ptr<SimDevice> plug(uint16_t vendorId, uint16_t productId, std::u16string product = u"Device") {
        return bus().plug(deviceSpec(vendorId, productId, std::move(product)));
    }

    // Waits until the reader has sorted everything `device` sent before: a
    // marker goes through the message ring, which the reader fills in order.
    static void syncReader(SimDevice& device) {
        // Kind 0xFE followed by 0x5A 0xA5 is the pattern the loop looks for; any other message
        // read on the way is dropped.
        device.sendInput({0x00, 0xFE, 0x5A, 0xA5, 0, 0, 0, 0, 0});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            uint8_t message[8];
            uint32_t length = sizeof message;
            ASSERT_EQ(usbReadMsg(message, &length), 1);
            if (length == 8 && message[0] == 0xFE && message[1] == 0x5A && message[2] == 0xA5) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        FAIL() << "the reader did not take the marker";
    }

    // Everything usbReadData delivers right now.
    static std::vector<uint8_t> readAllData() {
        // The vector is cut to the length usbReadData writes back.
        std::vector<uint8_t> data(8192);
        uint32_t length = static_cast<uint32_t>(data.size());
        EXPECT_EQ(usbReadData(data.data(), &length), 1);
        data.resize(length);
        return data;
    }

    template <class Condition>
    static bool eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace keyhive::test
