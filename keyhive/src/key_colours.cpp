// Per-key background colours and brightness: the caller's data cut into
// pieces, each led by the same values.

#include <cstdint>

#include "counted_pieces.h"
#include "keyhive.h"

namespace {

constexpr uint8_t KEY_BACKGROUND_COLOR_COMMAND = 0x97;
constexpr uint8_t KEY_BRIGHTNESS_COMMAND = 0x98;
// 63 payload bytes less the leading values and the count.
constexpr uint32_t BACKGROUND_PIECE = 59;
constexpr uint32_t BRIGHTNESS_PIECE = 61;

}  // namespace

extern "C" {

int KEYHIVE_CALL usbSetKeyBackgroundColor(uint8_t a, uint8_t b, uint8_t c, const uint8_t* data, uint32_t length) {
    const uint8_t lead[] = {a, b, c};
    return keyhive::sendCountedPieces(KEY_BACKGROUND_COLOR_COMMAND, lead, sizeof lead, BACKGROUND_PIECE, data, length);
}

int KEYHIVE_CALL usbSetKeyBrightness(uint8_t a, const uint8_t* data, uint32_t length) {
    return keyhive::sendCountedPieces(KEY_BRIGHTNESS_COMMAND, &a, 1, BRIGHTNESS_PIECE, data, length);
}

}  // extern "C"
