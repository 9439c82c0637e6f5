/*
 * Drives the library's input path against a simulated device. A reader sorts each input report by
 * its kind byte into a data ring, read by usbReadKeys, or a message ring, read by usbReadMsg. The
 * tests check that sorting rule, the ring sizes of 4096 data bytes and 64 messages, what is
 * dropped beyond them, partial reads, time-outs, wake-ups, and order under concurrent writing,
 * producing and consuming. Every test plugs a device with KEYHIVE_VENDOR_ID and opens a session
 * before sending input. Data is compared only after syncReader or a blocking read, because the
 * reader works alongside the test.
 */
#include <atomic>
#include <thread>

#include "sim_fixture.h"

namespace keyhive::test {
namespace {

struct InputCase {
    const char* name;
    std::vector<uint8_t> report;  // as transferred; shorter than 9 when the read was short
    std::vector<uint8_t> data;    // what usbReadData delivers
    std::vector<uint8_t> message; // what usbReadMsg delivers (empty: none)
};

class InputKindTest : public SimBusTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputKindTest, SortsEachReportByItsKindByte) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    const InputCase& c = GetParam();
    device->sendInput(c.report.data(), static_cast<uint32_t>(c.report.size()));
    // The case's own message, if any, comes before the marker.
    std::vector<uint8_t> message(8);
    uint32_t length = 8;
    if (!c.message.empty()) {
        // Messages arrive asynchronously, so usbReadMsg is polled until it returns one, a zero
        // length meaning none yet. length is reset on each try because the call overwrites it.
        ASSERT_TRUE(eventually([&] {
            length = 8;
            return usbReadMsg(message.data(), &length) == 1 && length != 0;
        }));
        message.resize(length);
        EXPECT_EQ(message, c.message);
    }
    syncReader(*device);
    EXPECT_EQ(readAllData(), c.data);
}

// Byte 0 is the report ID and byte 1 the kind. Kinds 1 to 0x7E count data bytes, at most the seven
// present. 0x7F takes its count from byte 2 and keeps at most the six bytes after it. A short read
// cuts either count to the bytes that came. 0x80 is an ID reply and is stored nowhere. Kinds such
// as 0x81 and 0xC0 make an 8-byte message from the kind byte on, zero-padded when the read is
// short.
const InputCase inputCases[] = {
    {"KindIsCount", {0, 5, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}, {}},
    {"Kind7ETakesAllSeven", {0, 0x7E, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}, {}},
    {"Counted", {0, 0x7F, 2, 9, 8, 7, 6, 5, 4}, {9, 8}, {}},
    {"CountedCutToSix", {0, 0x7F, 10, 1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {}},
    {"KindZeroStoresNothing", {0, 0, 1, 2, 3, 4, 5, 6, 7}, {}, {}},
    {"ShortReportCutsCount", {0, 5, 1, 2}, {1, 2}, {}},
    {"ShortCountedReport", {0, 0x7F, 6, 1}, {1}, {}},
    {"TooShortForAKind", {0}, {}, {}},
    {"IdReplyIsNeitherDataNorMessage", {0, 0x80, 0x2A, 1, 2, 3, 4, 5, 6}, {}, {}},
    {"MessageFromKindOn", {0, 0x81, 1, 2, 3, 4, 5, 6, 7}, {}, {0x81, 1, 2, 3, 4, 5, 6, 7}},
    {"ShortMessageCarriesNoOldBytes", {0, 0xC0, 1}, {}, {0xC0, 1, 0, 0, 0, 0, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, InputKindTest, ::testing::ValuesIn(inputCases),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

using InputPathTest = SimBusTest;

TEST_F(InputPathTest, DataRingKeeps4096BytesAndDropsTheRest) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    // The device queue holds every report sent below, so bytes can only be dropped by the
    // library's ring.
    device->setInputQueueCapacity(1024);
    ASSERT_EQ(usbOpen(), 1);
    // 4090 bytes: 584 reports of 7 and one of 2.
    uint8_t next = 0;
    for (int i = 0; i < 584; ++i) {
        uint8_t report[9] = {0, 7};
        for (int j = 0; j < 7; ++j) report[2 + j] = next++;
        device->sendInput(report, 9);
    }
    device->sendInput({0, 2, next, static_cast<uint8_t>(next + 1)});
    next = static_cast<uint8_t>(next + 2);
    // Only 6 of these 7 bytes fit the 4096-byte ring, so 0xF7 is dropped while the rest of the
    // report is kept.
    device->sendInput({0, 7, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7});
    device->sendInput({0, 3, 0xE1, 0xE2, 0xE3});  // no room left at all
    syncReader(*device);

    const std::vector<uint8_t> data = readAllData();
    ASSERT_EQ(data.size(), 4096u);
    // next wrapped as a uint8_t, so byte i holds i modulo 256.
    for (size_t i = 0; i < 4090; ++i) ASSERT_EQ(data[i], static_cast<uint8_t>(i)) << i;
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + 4090, data.end()),
              (std::vector<uint8_t>{0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6}));

    // With room again, data flows on.
    device->sendInput({0, 1, 0x99});
    syncReader(*device);
    EXPECT_EQ(readAllData(), std::vector<uint8_t>{0x99});
}

TEST_F(InputPathTest, MessageRingKeepsTheFirst64) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    device->setInputQueueCapacity(128);
    ASSERT_EQ(usbOpen(), 1);
    // The 65th message finds the ring full and is dropped.
    for (int i = 0; i < 65; ++i) device->sendInput({0, 0x81, static_cast<uint8_t>(i), 0, 0, 0, 0, 0, 0});
    // The message ring is full, so the reader is followed through the data ring.
    device->sendInput({0, 1, 0x55});
    uint8_t data[4];
    uint32_t length = sizeof data;
    // Once this data byte has arrived, every earlier message has been sorted.
    ASSERT_EQ(usbReadKeys(data, &length, 5000), 1);
    ASSERT_EQ(length, 1u);

    for (int i = 0; i < 64; ++i) {
        uint8_t message[8];
        length = sizeof message;
        ASSERT_EQ(usbReadMsg(message, &length), 1);
        ASSERT_EQ(length, 8u);
        EXPECT_EQ(message[1], i);
    }
    uint8_t message[8];
    length = sizeof message;
    // After the 64 kept messages, a read still succeeds but returns length 0.
    ASSERT_EQ(usbReadMsg(message, &length), 1);
    EXPECT_EQ(length, 0u);
}

TEST_F(InputPathTest, ReadMsgDeliversWhatFitsAndConsumesTheEntry) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    device->sendInput({0, 0x81, 1, 2, 3, 4, 5, 6, 7});
    device->sendInput({0, 0x82, 8, 9, 10, 11, 12, 13, 14});
    uint8_t message[8] = {};
    uint32_t length = 0;
    ASSERT_TRUE(eventually([&] {
        // A 4-byte buffer gets the first 4 bytes of the entry. The other 4 are discarded rather
        // than kept, since the next read returns the second message.
        length = 4;
        return usbReadMsg(message, &length) == 1 && length != 0;
    }));
    EXPECT_EQ(std::vector<uint8_t>(message, message + length), (std::vector<uint8_t>{0x81, 1, 2, 3}));
    ASSERT_TRUE(eventually([&] {
        length = 8;
        return usbReadMsg(message, &length) == 1 && length != 0;
    }));
    EXPECT_EQ(message[0], 0x82);
}

TEST_F(InputPathTest, PartialReadLeavesTheSignalForTheRest) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    device->sendInput({0, 7, 1, 2, 3, 4, 5, 6, 7});
    syncReader(*device);

    // Room for nothing: the wait takes the signal, the read puts it back.
    uint8_t buffer[16];
    uint32_t length = 0;
    ASSERT_EQ(usbReadKeys(buffer, &length, 5000), 1);
    EXPECT_EQ(length, 0u);
    length = 3;
    ASSERT_EQ(usbReadKeys(buffer, &length, 5000), 1);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + length), (std::vector<uint8_t>{1, 2, 3}));
    // Without the signal this would sleep out its time-out and return nothing.
    length = sizeof buffer;
    ASSERT_EQ(usbReadKeys(buffer, &length, 5000), 1);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + length), (std::vector<uint8_t>{4, 5, 6, 7}));
}

TEST_F(InputPathTest, ReadKeysTimesOutWithNothing) {
    plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    uint8_t buffer[16];
    uint32_t length = sizeof buffer;
    const auto start = std::chrono::steady_clock::now();
    // Nothing arrives, so the call returns 1 with length 0 after waiting out the 50 ms. The check
    // allows 5 ms of slack.
    ASSERT_EQ(usbReadKeys(buffer, &length, 50), 1);
    EXPECT_EQ(length, 0u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(45));

    length = sizeof buffer;
    ASSERT_EQ(usbReadKeys(buffer, &length, 0), 1);  // no wait at all
    EXPECT_EQ(length, 0u);
}

TEST_F(InputPathTest, ReadKeysWakesForNewData) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    std::vector<uint8_t> received;
    std::thread waiter([&] {
        uint8_t buffer[16];
        uint32_t length = sizeof buffer;
        // This is the longest possible time-out, so join returns in good time only if new data
        // wakes the wait.
        if (usbReadKeys(buffer, &length, 0xFFFFFFFFu) == 1) received.assign(buffer, buffer + length);
    });
    // Gives the waiter time to block before the data is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    device->sendInput({0, 2, 0x31, 0x32});
    waiter.join();
    EXPECT_EQ(received, (std::vector<uint8_t>{0x31, 0x32}));
}

// A writer, the reader and a consumer at once: every byte arrives once and in
// order, and every write reaches the device in order.
TEST_F(InputPathTest, ConcurrentTrafficKeepsOrder) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    device->setInputQueueCapacity(512);
    ASSERT_EQ(usbOpen(), 1);
    constexpr int REPORTS = 3000;
    constexpr int WRITES = 500;
    std::atomic<bool> writerFailed{false};
    std::thread writer([&] {
        for (int i = 0; i < WRITES; ++i) {
            // Each write carries its index low byte first, which is checked against bytes 1 and 2
            // of the device's reports.
            const uint8_t payload[2] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8)};
            if (usbWriteMsg(payload, 2) != 1) writerFailed = true;
        }
    });
    // Batches smaller than the device's queue, each sent once the previous
    // one has been read, so nothing is dropped on the way.
    std::atomic<size_t> receivedCount{0};
    std::thread producer([&] {
        for (int i = 0; i < REPORTS; ++i) {
            device->sendInput({0, 1, static_cast<uint8_t>(i)});
            // After every 256 reports, the producer waits until the consumer has all i + 1 bytes
            // sent so far, so the 512-report device queue never overflows.
            if (i % 256 == 255) {
                eventually([&] { return receivedCount.load() > static_cast<size_t>(i); });
            }
        }
    });
    std::vector<uint8_t> received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The loop stops at 3000 bytes or after 30 s, so a lost byte fails the size check instead of
    // hanging the test.
    while (received.size() < REPORTS && std::chrono::steady_clock::now() < deadline) {
        uint8_t buffer[256];
        uint32_t length = sizeof buffer;
        ASSERT_EQ(usbReadKeys(buffer, &length, 100), 1);
        received.insert(received.end(), buffer, buffer + length);
        receivedCount = received.size();
    }
    producer.join();
    writer.join();
    EXPECT_FALSE(writerFailed);
    ASSERT_EQ(received.size(), static_cast<size_t>(REPORTS));
    for (int i = 0; i < REPORTS; ++i) ASSERT_EQ(received[i], static_cast<uint8_t>(i)) << i;
    const auto reports = device->outputReports();
    ASSERT_EQ(reports.size(), static_cast<size_t>(WRITES));
    for (int i = 0; i < WRITES; ++i) ASSERT_EQ(reports[i][1] | (reports[i][2] << 8), i);
}

}  // namespace
}  // namespace keyhive::test
