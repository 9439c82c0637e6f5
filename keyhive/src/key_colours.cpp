// Per-key background colours and brightness: the caller's data cut into
// pieces, each led by the same values.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "keyhive.h"

namespace {

constexpr uint8_t KEY_BACKGROUND_COLOR_COMMAND = 0x97;
constexpr uint8_t KEY_BRIGHTNESS_COMMAND = 0x98;
// 63 payload bytes less the leading values and the count.
constexpr uint32_t BACKGROUND_PIECE = 59;
constexpr uint32_t BRIGHTNESS_PIECE = 61;
constexpr uint32_t PAYLOAD_CAP = 63;

// `lead` holds the leading values; the count byte follows them.
int sendPieces(uint8_t command, const uint8_t* lead, uint32_t leadLength, uint32_t piece, const uint8_t* data,
               uint32_t length) {
    if (data == nullptr && length != 0) return 0;
    uint8_t payload[PAYLOAD_CAP];
    std::memcpy(payload, lead, leadLength);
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

}  // namespace

extern "C" {

int KEYHIVE_CALL usbSetKeyBackgroundColor(uint8_t a, uint8_t b, uint8_t c, const uint8_t* data, uint32_t length) {
    const uint8_t lead[] = {a, b, c};
    return sendPieces(KEY_BACKGROUND_COLOR_COMMAND, lead, sizeof lead, BACKGROUND_PIECE, data, length);
}

int KEYHIVE_CALL usbSetKeyBrightness(uint8_t a, const uint8_t* data, uint32_t length) {
    return sendPieces(KEY_BRIGHTNESS_COMMAND, &a, 1, BRIGHTNESS_PIECE, data, length);
}

}  // extern "C"
