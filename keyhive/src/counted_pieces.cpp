#include "counted_pieces.h"

#include <algorithm>
#include <cstring>

#include "keyhive.h"

namespace keyhive {

namespace {

constexpr uint32_t PAYLOAD_CAP = 63;

}  // namespace

int sendCountedPieces(uint8_t command, const uint8_t* lead, uint32_t leadLength, uint32_t piece,
                      const uint8_t* data, uint32_t length) {
    if (data == nullptr && length != 0) return 0;
    if (piece == 0 || leadLength >= PAYLOAD_CAP || piece > PAYLOAD_CAP - leadLength - 1) return 0;
    uint8_t payload[PAYLOAD_CAP];
    if (leadLength != 0) std::memcpy(payload, lead, leadLength);
    while (length != 0) {
        const uint32_t n = std::min(length, piece);
        payload[leadLength] = static_cast<uint8_t>(n);
        std::memcpy(payload + leadLength + 1, data, n);
        if (usbWriteCmd(command, payload, leadLength + 1 + n) == 0) return 0;
        data += n;
        length -= n;
    }
    return 1;
}

}  // namespace keyhive
