#pragma once

#include <atomic>
#include <cstdint>

#include "constants.h"

namespace keyhive {

constexpr uint32_t MESSAGE_RING_ENTRIES = 64;

// Whole input reports of the message kinds, one producer and one consumer at a
// time as for DataRing; counts wrap at 2^32, entry = count % 64.
struct MessageRing {
    uint8_t entries[MESSAGE_RING_ENTRIES][INPUT_REPORT_BYTES] = {};
    std::atomic<uint32_t> writeCount{0};
    std::atomic<uint32_t> readCount{0};
};

// Producer side: false (the report is lost) when the ring is full.
bool storeMessage(MessageRing& ring, const uint8_t (&report)[INPUT_REPORT_BYTES]);

// Consumer side: the oldest entry, or null when the ring is empty. It stays in
// the ring until dropOldestMessage.
const uint8_t* oldestMessage(const MessageRing& ring);
void dropOldestMessage(MessageRing& ring);

}  // namespace keyhive
