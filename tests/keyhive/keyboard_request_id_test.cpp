/*
 * Drives usbRequestID against the simulated keyboard of the KeyboardTest fixture and times each
 * call with a steady clock. The cases cover an answer after a set reply delay, a device that never
 * answers, the session lock held through the wait, an unplug during the wait, a null target or
 * closed session, and a failing write. Each case checks the return value, what ends up in the
 * target byte and which reports reached the device.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "keyboard_fixture.h"

namespace keyhive::test {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Timed {
    int result;
    uint8_t id;
    milliseconds took;
};

// Prefills the target with `initial` so a test can tell whether usbRequestID wrote it; `took`
// spans only the call itself.
Timed requestId(uint8_t initial = 0x00) {
    Timed timed{0, initial, milliseconds(0)};
    const auto start = Clock::now();
    timed.result = usbRequestID(&timed.id);
    timed.took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    return timed;
}

TEST_F(KeyboardTest, RequestIdReturnsTheIdTheDeviceAnswers) {
    for (const int delayMs : {0, 5, 40}) {
        SCOPED_TRACE(delayMs);
        responder().setIdReplyDelay(milliseconds(delayMs));
        // A different ID each round (0x40, 0x45, 0x68) means an answer left over from an earlier
        // round would not match; the takeReports below drops the set-ID report, so only the
        // request is counted.
        ASSERT_EQ(usbSetID(static_cast<uint8_t>(0x40 + delayMs)), 1);
        takeReports();

        const Timed timed = requestId();

        EXPECT_EQ(timed.result, 1);
        EXPECT_EQ(timed.id, 0x40 + delayMs);
        EXPECT_LT(timed.took, milliseconds(1000)) << "answered, yet waited for the limit";
        const auto reports = takeReports();
        ASSERT_EQ(reports.size(), 1u);
        // Byte 1 of a report is its command byte, as takeBlocks reads it.
        EXPECT_EQ(reports[0][1], 0x80);
    }
}

// A reply left over from before the request must not answer it: the request
// marks the reply as pending before it asks.
TEST_F(KeyboardTest, RequestIdGivesUpOnASilentDeviceAfterASecond) {
    responder().setAnswersIdRequests(false);
    device().sendInput({0x00, 0x80, 0x33});
    syncReader(device());

    const Timed timed = requestId();

    EXPECT_EQ(timed.result, 0);
    // On a time-out the target is written with 0xFF, unlike the refusals further down, which leave
    // it untouched.
    EXPECT_EQ(timed.id, 0xFF);
    EXPECT_GE(timed.took, milliseconds(1000));
    EXPECT_LT(timed.took, milliseconds(5000));
    // Timing out does not close the session.
    EXPECT_EQ(usbIsConnected(), 1);
}

// The wait holds the session lock: a command from another thread goes out
// only once the request has ended.
TEST_F(KeyboardTest, RequestIdHoldsTheSessionDuringItsWait) {
    responder().setAnswersIdRequests(false);
    Timed requested{};
    std::thread requester([&] { requested = requestId(); });
    // Once the request's report is out, the requester is in its wait; only then does the bell
    // start, so it has to queue behind the request.
    ASSERT_TRUE(device().waitForOutputReports(1, 5000));
    std::atomic<int> bell{-1};
    std::thread ringer([&] { bell = usbBell(); });

    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(device().outputReportCount(), 1u) << "a command slipped into the wait";

    requester.join();
    ringer.join();
    EXPECT_EQ(requested.result, 0);
    EXPECT_EQ(bell.load(), 1);
    const auto reports = takeReports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0][1], 0x80);
    EXPECT_EQ(reports[1][1], 0x7F);
}

// Unplugged during the wait: nothing will answer, and the request says so
// without sitting out the second.
TEST_F(KeyboardTest, RequestIdEndsWhenTheDeviceGoes) {
    responder().setAnswersIdRequests(false);
    Timed requested{};
    std::thread requester([&] { requested = requestId(); });
    ASSERT_TRUE(device().waitForOutputReports(1, 5000));
    bus().unplug(keyboard_.device);
    requester.join();
    EXPECT_EQ(requested.result, 0);
    EXPECT_EQ(requested.id, 0xFF);
    EXPECT_LT(requested.took, milliseconds(1000));
    // The unplug ends the session as well.
    EXPECT_EQ(usbIsConnected(), 0);
}

TEST_F(KeyboardTest, RequestIdRefusesWithoutSessionOrTarget) {
    EXPECT_EQ(usbRequestID(nullptr), 0);
    usbClose();
    uint8_t id = 0x12;
    EXPECT_EQ(usbRequestID(&id), 0);
    EXPECT_EQ(id, 0x12);
    EXPECT_EQ(device().outputReportCount(), 0u);
}

TEST_F(KeyboardTest, RequestIdFailsWhenTheRequestCannotBeSent) {
    device().setWritesFail(true);
    const Timed timed = requestId();
    EXPECT_EQ(timed.result, 0);
    EXPECT_LT(timed.took, milliseconds(1000)) << "waited for a reply to a request never sent";
}

}  // namespace
}  // namespace keyhive::test
