/*
 * Tests the rules of the keyhive session against devices on the simulated bus. A second open is
 * refused while one session is up, every device call fails while none is, and the session ends on
 * unplug, a rejected write or a close from another thread. The data and message rings outlive the
 * session. Each test plugs devices through SimBusTest, drives the exported usb* calls and checks
 * what the devices recorded: output reports and open channels. waitForKeys runs a blocking
 * usbReadKeys on a second thread, so a test can end the session beneath it and see it return 0.
 */
#include <atomic>
#include <thread>

#include "sim_fixture.h"

namespace keyhive::test {
namespace {

using SessionTest = SimBusTest;

// usbReadKeys waiting without a time limit on a thread of its own; what it
// returns lands in `result`.
std::thread waitForKeys(std::atomic<int>& result) {
    // result is captured by reference, so each caller joins the thread before its atomic goes out
    // of scope.
    return std::thread([&result] {
        uint8_t buffer[16];
        uint32_t length = sizeof buffer;
        // The thread ends only when this call returns, so every test that starts it must end the
        // session, or its join hangs.
        result = usbReadKeys(buffer, &length, 0xFFFFFFFFu);
    });
}

TEST_F(SessionTest, OpenRefusedWhileOpenAndCloseWhileClosedDoesNothing) {
    // Both devices have the same IDs; the writes below show that usbOpen took the first.
    auto first = plug(KEYHIVE_VENDOR_ID, 0x1000);
    auto second = plug(KEYHIVE_VENDOR_ID, 0x1000);

    // Closing with no session open changes nothing.
    usbClose();
    EXPECT_EQ(usbIsConnected(), 0);

    ASSERT_EQ(usbOpen(), 1);
    EXPECT_EQ(usbIsConnected(), 1);
    // Every way of opening is refused while a session is up, even one that names the other device
    // by its path.
    EXPECT_EQ(usbOpen(), 0);
    EXPECT_EQ(usbOpenByID(0x1000), 0);
    EXPECT_EQ(usbOpenByDevName(second->path().c_str()), 0);

    // The first session is untouched: writes still go to the first device.
    const uint8_t byte = 0x42;
    EXPECT_EQ(usbWriteMsg(&byte, 1), 1);
    EXPECT_EQ(first->outputReportCount(), 1u);
    // The refused opens never opened a channel on the second device.
    EXPECT_EQ(second->openChannelCount(), 0u);

    usbClose();
    EXPECT_EQ(usbIsConnected(), 0);
    // Close releases the first device's channel.
    EXPECT_EQ(first->openChannelCount(), 0u);
}

TEST_F(SessionTest, EveryDeviceCallFailsWhileClosed) {
    uint8_t buffer[64] = {};
    struct Case {
        const char* name;
        int (*call)(uint8_t*);
    };
    const Case cases[] = {
        {"usbWriteMsg", [](uint8_t* b) { return usbWriteMsg(b, 8); }},
        {"usbWriteCmd", [](uint8_t* b) { return usbWriteCmd(0x90, b, 1); }},
        {"usbWriteData", [](uint8_t* b) { return usbWriteData(b, 4); }},
        {"usbReadData", [](uint8_t* b) { uint32_t n = 64; return usbReadData(b, &n); }},
        {"usbReadMsg", [](uint8_t* b) { uint32_t n = 64; return usbReadMsg(b, &n); }},
        {"usbReadKeys", [](uint8_t* b) { uint32_t n = 64; return usbReadKeys(b, &n, 10); }},
        {"usbReadFeature", [](uint8_t* b) { uint32_t n = 64; return usbReadFeature(b, &n); }},
    };
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    device->sendInput({0, 3, 1, 2, 3});  // no channel open: goes nowhere
    for (const Case& c : cases) EXPECT_EQ(c.call(buffer), 0) << c.name;
    // None of the write cases produced an output report.
    EXPECT_EQ(device->outputReportCount(), 0u);
}

TEST_F(SessionTest, UnplugEndsTheSessionWithoutAnyCall) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    bus().unplug(device);
    // Polled, because the reader notices the unplug; no call made here does.
    EXPECT_TRUE(eventually([] { return usbIsConnected() == 0; }));
    EXPECT_EQ(device->openChannelCount(), 0u);

    // The same device plugged again can be opened again.
    auto again = bus().plug(device->spec());
    EXPECT_EQ(usbOpen(), 1);
    EXPECT_EQ(again->openChannelCount(), 1u);
}

TEST_F(SessionTest, UnplugWakesAWaitingReadKeys) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    std::atomic<int> result{-1};
    std::thread waiter = waitForKeys(result);
    // The 20 ms pause lets the waiter enter usbReadKeys first. If it started later it would find
    // no session and still return 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bus().unplug(device);
    waiter.join();
    EXPECT_EQ(result.load(), 0);
}

TEST_F(SessionTest, CloseOnAnotherThreadEndsAWaitingReadKeys) {
    plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    std::atomic<int> result{-1};
    std::thread waiter = waitForKeys(result);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Only this close can wake the waiter; without that, the join would hang.
    usbClose();
    waiter.join();
    EXPECT_EQ(result.load(), 0);
}

TEST_F(SessionTest, UnreadDataAndMessagesSurviveCloseAndReopen) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    device->sendInput({0, 3, 0x10, 0x11, 0x12});
    device->sendInput({0, 0x81, 1, 2, 3, 4, 5, 6, 7});
    device->sendInput({0, 0x7F, 0, 0, 0, 0, 0, 0, 0});  // a data report of count 0 does nothing
    // Wait for the reader through the data itself: the message ring must stay as it is.
    uint8_t peek[1];
    uint32_t none = 0;
    // A zero-length read returns 1 once data is there, waiting up to 5 s. It takes no bytes and
    // leaves the message ring alone, so all three bytes are still there to read later.
    ASSERT_EQ(usbReadKeys(peek, &none, 5000), 1);
    usbClose();

    // A different device in a new session reads what the first one sent, because both rings belong
    // to the library, not to the session.
    auto other = plug(KEYHIVE_VENDOR_ID, 0x1014);
    ASSERT_EQ(usbOpenByID(0x1014), 1);
    EXPECT_EQ(readAllData(), (std::vector<uint8_t>{0x10, 0x11, 0x12}));
    uint8_t message[8];
    uint32_t length = sizeof message;
    ASSERT_EQ(usbReadMsg(message, &length), 1);
    EXPECT_EQ(std::vector<uint8_t>(message, message + length), (std::vector<uint8_t>{0x81, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(SessionTest, RejectedWriteClosesTheSession) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    // From here on, the device rejects every write it receives.
    device->setWritesFail(true);
    const uint8_t data[2] = {1, 2};
    // The rejected write returns 0 and ends the session at once, with no polling needed.
    EXPECT_EQ(usbWriteMsg(data, 2), 0);
    EXPECT_EQ(usbIsConnected(), 0);
    EXPECT_EQ(device->openChannelCount(), 0u);
}

TEST_F(SessionTest, WriteWaitsForThePreviousOneAndGivesUpAfterTheHandOver) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    // The device now holds writes without completing them.
    device->setWritesStall(true);
    const uint8_t first[1] = {0x01};
    const uint8_t second[1] = {0x02};
    const uint8_t third[1] = {0x03};
    // The first write is handed over and returns 1 even though it never completes.
    ASSERT_EQ(usbWriteMsg(first, 1), 1);

    const auto start = std::chrono::steady_clock::now();
    // The second waits for the first, gives up after at least about 90 ms and returns 0; the
    // session stays open.
    EXPECT_EQ(usbWriteMsg(second, 1), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    EXPECT_EQ(usbIsConnected(), 1);

    // A write completing during the hand-over lets the next one through.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        device->setWritesStall(false);
        device->releaseStalledWrites();
    });
    EXPECT_EQ(usbWriteMsg(third, 1), 1);
    releaser.join();

    // Only the first and third reports arrived, because the abandoned second was never sent; byte
    // 1 holds each payload after the leading 0.
    const auto reports = device->outputReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0][1], 0x01);
    EXPECT_EQ(reports[1][1], 0x03);
}

TEST_F(SessionTest, StalledWriteIsCancelledByClose) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    device->setWritesStall(true);
    const uint8_t data[1] = {0x01};
    ASSERT_EQ(usbWriteMsg(data, 1), 1);
    // Closing cancels the write that is still held, so the next session has no pending write to
    // wait for.
    usbClose();
    device->setWritesStall(false);
    ASSERT_EQ(usbOpen(), 1);
    EXPECT_EQ(usbWriteMsg(data, 1), 1);  // a fresh session does not wait on the old write
    // Only the new write's report arrived; the cancelled one never did.
    EXPECT_EQ(device->outputReportCount(), 1u);
}

}  // namespace
}  // namespace keyhive::test
