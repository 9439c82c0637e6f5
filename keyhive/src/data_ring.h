#pragma once

#include <atomic>
#include <cstdint>

namespace keyhive {

constexpr uint32_t DATA_RING_BYTES = 4096;

// Received data bytes. One producer (the reader thread) advances writeCount,
// one consumer at a time (readers under the session lock) advances readCount.
// Both counts wrap at 2^32; a count's position is count % DATA_RING_BYTES.
struct DataRing {
    uint8_t bytes[DATA_RING_BYTES] = {};
    std::atomic<uint32_t> writeCount{0};
    std::atomic<uint32_t> readCount{0};
};

// Bytes held, seen from the consumer's side.
uint32_t dataHeld(const DataRing& ring);

// Producer side: stores as many of `count` bytes as there is room for and
// returns how many; the rest is lost.
uint32_t storeData(DataRing& ring, const uint8_t* data, uint32_t count);

// Consumer side: moves `count` bytes (at most dataHeld) to `out`.
void takeData(DataRing& ring, uint8_t* out, uint32_t count);

}  // namespace keyhive
