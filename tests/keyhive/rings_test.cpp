/*
 * Drives DataRing and MessageRing with their write and read counts set just below 2^32, so that
 * storing and taking cross the wrap. The tests check what each ring holds, what it returns and the
 * order it returns it in. They also check that a full ring refuses a store entirely, not in part.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "data_ring.h"
#include "message_ring.h"

namespace keyhive {
namespace {

// The counts run on for the library's whole life and wrap at 2^32.
TEST(DataRingTest, WorksAcrossTheCountWrap) {
    auto ring = std::make_unique<DataRing>();
    // Both counts start 16 below the wrap. After 40 bytes, writeCount is 0xFFFFFFF0 + 40 = 2^32 +
    // 24, which wraps to 24, and the amount held still comes out as 40.
    ring->writeCount = 0xFFFFFFF0u;
    ring->readCount = 0xFFFFFFF0u;
    std::vector<uint8_t> in(40);
    std::iota(in.begin(), in.end(), 1);
    EXPECT_EQ(storeData(*ring, in.data(), 40), 40u);
    EXPECT_EQ(dataHeld(*ring), 40u);
    std::vector<uint8_t> out(40);
    takeData(*ring, out.data(), 40);
    EXPECT_EQ(out, in);
    EXPECT_EQ(dataHeld(*ring), 0u);
    EXPECT_EQ(ring->writeCount.load(), 24u);
}

TEST(DataRingTest, FullRingAcrossTheWrapTakesNothingMore) {
    auto ring = std::make_unique<DataRing>();
    // Starting 256 below the wrap, a full ring of DATA_RING_BYTES crosses it. The 3-byte store
    // then returns 0, not a partial count. After 10 bytes are taken, the 3 bytes fit, which leaves
    // DATA_RING_BYTES - 10 + 3 held.
    ring->writeCount = 0xFFFFFF00u;
    ring->readCount = 0xFFFFFF00u;
    std::vector<uint8_t> block(DATA_RING_BYTES, 0x11);
    EXPECT_EQ(storeData(*ring, block.data(), DATA_RING_BYTES), DATA_RING_BYTES);
    const uint8_t more[3] = {1, 2, 3};
    EXPECT_EQ(storeData(*ring, more, 3), 0u);
    std::vector<uint8_t> out(10);
    takeData(*ring, out.data(), 10);
    EXPECT_EQ(storeData(*ring, more, 3), 3u);
    EXPECT_EQ(dataHeld(*ring), DATA_RING_BYTES - 7);
}

TEST(MessageRingTest, WorksAcrossTheCountWrap) {
    auto ring = std::make_unique<MessageRing>();
    // Starting two below the wrap, the third and fourth reports are stored after the counts wrap.
    // Byte 2 carries the index, so the take loop can check that they come back in store order and
    // that the ring reads empty afterward.
    ring->writeCount = 0xFFFFFFFEu;
    ring->readCount = 0xFFFFFFFEu;
    for (uint8_t i = 0; i < 4; ++i) {
        const uint8_t report[INPUT_REPORT_BYTES] = {0, 0x81, i};
        ASSERT_TRUE(storeMessage(*ring, report));
    }
    for (uint8_t i = 0; i < 4; ++i) {
        const uint8_t* entry = oldestMessage(*ring);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry[2], i);
        dropOldestMessage(*ring);
    }
    EXPECT_EQ(oldestMessage(*ring), nullptr);
}

}  // namespace
}  // namespace keyhive
