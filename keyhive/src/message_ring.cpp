/*
 * A single-producer, single-consumer ring in which each side advances only its own count. Release
 * stores paired with acquire loads make an entry's bytes visible before its count.
 */
#include "message_ring.h"

#include <cstring>

namespace keyhive {

bool storeMessage(MessageRing& ring, const uint8_t (&report)[INPUT_REPORT_BYTES]) {
    const uint32_t written = ring.writeCount.load(std::memory_order_relaxed);
    // Unsigned subtraction survives the wrap: written 2 and read 0xFFFFFFFE give 4 held.
    if (written - ring.readCount.load(std::memory_order_acquire) >= MESSAGE_RING_ENTRIES) return false;
    std::memcpy(ring.entries[written % MESSAGE_RING_ENTRIES], report, INPUT_REPORT_BYTES);
    ring.writeCount.store(written + 1, std::memory_order_release);
    return true;
}

const uint8_t* oldestMessage(const MessageRing& ring) {
    const uint32_t read = ring.readCount.load(std::memory_order_relaxed);
    if (ring.writeCount.load(std::memory_order_acquire) == read) return nullptr;
    return ring.entries[read % MESSAGE_RING_ENTRIES];
}

void dropOldestMessage(MessageRing& ring) {
    ring.readCount.store(ring.readCount.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

}  // namespace keyhive
