#include "data_ring.h"

#include <algorithm>
#include <cstring>

namespace keyhive {

namespace {

// Copies between a linear buffer and the ring, in at most two pieces.
template <class Copy>
void forEachPiece(uint32_t position, uint32_t count, Copy copy) {
    const uint32_t start = position % DATA_RING_BYTES;
    const uint32_t first = std::min(count, DATA_RING_BYTES - start);
    copy(start, 0u, first);
    if (first < count) copy(0u, first, count - first);
}

}  // namespace

uint32_t dataHeld(const DataRing& ring) {
    return ring.writeCount.load(std::memory_order_acquire) - ring.readCount.load(std::memory_order_relaxed);
}

uint32_t storeData(DataRing& ring, const uint8_t* data, uint32_t count) {
    const uint32_t written = ring.writeCount.load(std::memory_order_relaxed);
    const uint32_t held = written - ring.readCount.load(std::memory_order_acquire);
    const uint32_t stored = std::min(count, DATA_RING_BYTES - held);
    if (stored == 0) return 0;
    forEachPiece(written, stored, [&](uint32_t at, uint32_t from, uint32_t n) {
        std::memcpy(ring.bytes + at, data + from, n);
    });
    ring.writeCount.store(written + stored, std::memory_order_release);
    return stored;
}

void takeData(DataRing& ring, uint8_t* out, uint32_t count) {
    if (count == 0) return;
    const uint32_t read = ring.readCount.load(std::memory_order_relaxed);
    forEachPiece(read, count, [&](uint32_t at, uint32_t to, uint32_t n) {
        std::memcpy(out + to, ring.bytes + at, n);
    });
    ring.readCount.store(read + count, std::memory_order_release);
}

}  // namespace keyhive
