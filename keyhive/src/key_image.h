#pragma once

#include <cstdint>

namespace keyhive {

constexpr uint32_t KEY_IMAGE_WIDTH = 64;
constexpr uint32_t KEY_IMAGE_ROWS = 32;
constexpr uint32_t KEY_IMAGE_BYTES = KEY_IMAGE_WIDTH / 8 * KEY_IMAGE_ROWS;

// Sends rows of a key image (rows of width / 8 bytes, top row first) in
// blocks of as many whole rows as a command carries, then the trailing data
// in blocks of their own. x and the width must be multiples of 8, the width
// and the row count above 0; otherwise nothing is sent. 1 when every block
// was handed over, 0 at the first that was not.
int sendKeyImage(uint8_t x, uint8_t firstRow, uint8_t width, uint8_t rowCount, const uint8_t* image,
                 const uint8_t* trailing, uint32_t trailingLength);

}  // namespace keyhive
