/*
 * Checks how the main window follows devices on a simulated bus: the identity line, the status
 * line and the two transfer buttons as devices are plugged, unplugged and reported, and what
 * closing the window does to the link. The identity line is filled whenever devices are
 * enumerated, when the window opens or on a device notice or posted plug message, while the link
 * to the timer opens only on a timer tick. Tests therefore tick, or call tickUntilStatus, before
 * expecting the ready status. Notices go through window().deviceChange and posted messages through
 * backend.runPosted, and the link is probed directly with usbIsConnected, usbReadMsg and
 * usbReadData.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "main_window_fixture.h"
#include "devices/ticora_device.h"
#include "ui/framework/window_styles.h"

namespace ticora::test {
namespace {

using keyhive::sim::SimDevice;
using keyhive::sim::SimDeviceSpec;

// The identity line reads product, manufacturer and version, with the version in decimal: gadget's
// 0x0203 shows as 515 and 0x0001 as 1.
const char* const TICORA_IDENTITY = "Ticora Timer by Keyhive Devices -Ver 256";

SimDeviceSpec gadget(uint16_t vendorId, uint16_t productId, std::u16string product, uint16_t version) {
    SimDeviceSpec spec;
    spec.vendorId = vendorId;
    spec.productId = productId;
    spec.version = version;
    spec.manufacturer = u"Keyhive Devices";
    spec.product = std::move(product);
    return spec;
}

class DeviceMonitorTest : public MainWindowTest {
protected:
    static keyhive::sim::SimBus& bus() { return keyhive::sim::simBus(); }

    // Save and Load must agree: a mismatch fails the test, and Save's state is returned.
    bool transferButtonsEnabled() {
        const bool save = window().isEnabled(IDC_SAVE_TO_TICORA);
        EXPECT_EQ(window().isEnabled(IDC_LOAD_FROM_TICORA), save);
        return save;
    }

    std::string status() { return window().text(IDC_STATUS_LINE); }
    std::string identity() { return window().text(IDC_IDENTITY_LINE); }

    // Timer ticks until the status says so; the library notices a vanished
    // device on its own thread, so the link may take a moment to close.
    bool tickUntilStatus(const std::string& wanted) {
        // Returns false if the status has not matched after five seconds, so callers assert on it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            backend.tickTimers();
            if (status() == wanted) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(DeviceMonitorTest, ATimerPresentAtStartIsNamedAtOnceAndReadyAfterTheFirstTick) {
    keyhive::sim::plugTicora(bus());
    open();

    // Until the first tick the status says not ready and usbIsConnected reports 0, though the
    // identity is already shown.
    EXPECT_EQ(identity(), TICORA_IDENTITY);
    EXPECT_EQ(status(), "Device not ready.");
    EXPECT_FALSE(transferButtonsEnabled());
    EXPECT_EQ(usbIsConnected(), 0);

    backend.tickTimers();

    EXPECT_EQ(status(), "Device Ready");
    EXPECT_TRUE(transferButtonsEnabled());
    EXPECT_EQ(usbIsConnected(), 1);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(DeviceMonitorTest, WithoutATimerNothingChangesAndNothingIsSaid) {
    open();
    for (int tick = 0; tick < 5; ++tick) backend.tickTimers();

    EXPECT_EQ(identity(), "");
    EXPECT_EQ(status(), "Device not ready.");
    EXPECT_FALSE(transferButtonsEnabled());
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(DeviceMonitorTest, UnpluggingDisablesTheTransfersAndPluggingInAgainRestoresThem) {
    auto timer = keyhive::sim::plugTicora(bus());
    open();
    ASSERT_TRUE(tickUntilStatus("Device Ready"));

    bus().unplug(timer);
    // The removal notice, answered with 0, updates the status and the buttons at once, without
    // waiting for a tick.
    EXPECT_EQ(window().deviceChange(ui::DEVICE_REMOVE_COMPLETE), 0);

    EXPECT_EQ(status(), "Device not connected");
    EXPECT_FALSE(transferButtonsEnabled());
    // The line keeps naming the device that was last seen.
    EXPECT_EQ(identity(), TICORA_IDENTITY);

    // Ticks with nothing plugged in do not change the status back.
    for (int tick = 0; tick < 3; ++tick) backend.tickTimers();
    EXPECT_EQ(status(), "Device not connected");

    keyhive::sim::plugTicora(bus());
    ASSERT_TRUE(tickUntilStatus("Device Ready"));
    EXPECT_TRUE(transferButtonsEnabled());
    EXPECT_EQ(usbIsConnected(), 1);
}

// identity is the expected line; opens says whether the ticks open the link and ready the
// transfers.
struct PresentCase {
    const char* name;
    std::vector<SimDeviceSpec> devices;  // in the order plugged
    const char* identity;
    bool opens;
};

class DevicesPresentTest : public DeviceMonitorTest, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(DevicesPresentTest, TheLastDeviceOfTheVendorIsNamedAndOnlyTheTimerIsOpened) {
    for (const SimDeviceSpec& spec : GetParam().devices) bus().plug(spec);
    open();
    // The identity follows the last plugged device of the vendor, but the link opens only to the
    // timer: a second gadget plugged after it is named while the timer still becomes ready, and a
    // lone other product is named but stays not ready.
    for (int tick = 0; tick < 3; ++tick) backend.tickTimers();

    EXPECT_EQ(identity(), GetParam().identity);
    EXPECT_EQ(status(), GetParam().opens ? "Device Ready" : "Device not ready.");
    EXPECT_EQ(transferButtonsEnabled(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, DevicesPresentTest,
    ::testing::Values(
        PresentCase{"SecondDeviceOfTheVendorShownLast",
                    {keyhive::sim::ticoraSpec(), gadget(KEYHIVE_VENDOR_ID, 0x2000, u"Second Gadget", 0x0203)},
                    "Second Gadget by Keyhive Devices -Ver 515",
                    true},
        PresentCase{"AnotherProductShownButNotOpened",
                    {gadget(KEYHIVE_VENDOR_ID, 0x1000, u"Key Panel", 0x0100)},
                    "Key Panel by Keyhive Devices -Ver 256",
                    false},
        PresentCase{"AnotherVendorNeitherShownNorOpened",
                    {gadget(0x1234, 0x1014, u"Stranger", 0x0100)},
                    "",
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceMonitorTest, ArrivalAndConfigurationChangeEnumerateAgainOtherEventsAreIgnored) {
    open();
    ASSERT_EQ(identity(), "");

    keyhive::sim::plugTicora(bus());
    EXPECT_EQ(window().deviceChange(ui::DEVICE_ARRIVAL), 0);
    EXPECT_EQ(identity(), TICORA_IDENTITY);

    bus().plug(gadget(KEYHIVE_VENDOR_ID, 0x2000, u"Second Gadget", 0x0001));
    // Each of these two notices enumerates again and is answered with 0, so the newly plugged
    // gadget is named at once.
    EXPECT_EQ(window().deviceChange(ui::DEVICE_CONFIG_CHANGED), 0);
    EXPECT_EQ(identity(), "Second Gadget by Keyhive Devices -Ver 1");

    // The other event code here is answered with 1 and leaves the status as it was.
    EXPECT_EQ(window().deviceChange(0x0007), 1);
    EXPECT_EQ(status(), "Device not ready.");
}

TEST_F(DeviceMonitorTest, TheLibrarysPlugAndUnplugMessagesReachTheWindow) {
    open();
    ASSERT_EQ(identity(), "");

    auto timer = keyhive::sim::plugTicora(bus());
    // runPosted delivers the messages the library posted and returns how many ran, so a plug or
    // unplug yields at least one.
    EXPECT_GE(backend.runPosted(), 1);
    EXPECT_EQ(identity(), TICORA_IDENTITY);
    ASSERT_TRUE(tickUntilStatus("Device Ready"));

    bus().unplug(timer);
    EXPECT_GE(backend.runPosted(), 1);
    EXPECT_EQ(status(), "Device not connected");
    EXPECT_FALSE(transferButtonsEnabled());

    // Once the window is gone no message reaches it.
    dialog.reset();
    keyhive::sim::plugTicora(bus());
    // After reset no message is posted for the new plug, so none runs.
    EXPECT_EQ(backend.runPosted(), 0);
}

TEST_F(DeviceMonitorTest, WhileReadyOneTickDiscardsEverythingTheDeviceSent) {
    auto timer = keyhive::sim::plugTicora(bus());
    open();
    ASSERT_TRUE(tickUntilStatus("Device Ready"));
    // 28 data bytes, more than one 8-byte read takes.
    for (int report = 0; report < 4; ++report) timer->sendInput({0x00, 7, 1, 2, 3, 4, 5, 6, 7});
    // The reader sorts reports in order on its own thread: once a message
    // sent after them has arrived, so has all the data.
    timer->sendInput({0x00, 0xFE, 0x5A, 0xA5, 0, 0, 0, 0, 0});
    bool marker = false;
    // Polls usbReadMsg up to 2000 times, 1 ms apart, until it returns the 8-byte message from the
    // marker report.
    for (int attempt = 0; attempt < 2000 && !marker; ++attempt) {
        uint8_t message[8];
        uint32_t length = sizeof message;
        ASSERT_EQ(usbReadMsg(message, &length), 1);
        marker = length == 8 && message[0] == 0xFE;
        if (!marker) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(marker);

    backend.tickTimers();

    uint8_t rest[64];
    uint32_t length = sizeof rest;
    // The 64-byte buffer would take all 28 bytes, yet after one tick none are left to read.
    ASSERT_EQ(usbReadData(rest, &length), 1);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(status(), "Device Ready");
}

TEST_F(DeviceMonitorTest, ClosingTheWindowStopsTheTimerAndClosesTheLink) {
    keyhive::sim::plugTicora(bus());
    open();
    ASSERT_TRUE(tickUntilStatus("Device Ready"));
    // One timer runs while the window is open.
    ASSERT_EQ(window().timers().size(), 1u);

    dialog.reset();

    // Destroying the window closed the link and left the backend with no windows.
    EXPECT_EQ(usbIsConnected(), 0);
    EXPECT_TRUE(backend.windows().empty());
}

}  // namespace
}  // namespace ticora::test
