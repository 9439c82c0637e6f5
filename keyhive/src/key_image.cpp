/*
 * Sends a key image as a run of 0x95 commands. Each command carries a 4-byte header (x, row,
 * width, row count) and as many whole rows as fit in 59 bytes. The trailing bytes then go to
 * sendCountedPieces under command 0x96. Each block's row field advances by the rows already sent.
 */
#include "key_image.h"

#include <algorithm>
#include <cstring>

#include "counted_pieces.h"
#include "keyhive.h"

namespace keyhive {

namespace {

constexpr uint8_t KEY_IMAGE_BLOCK_COMMAND = 0x95;
constexpr uint8_t KEY_DATA_COMMAND = 0x96;
constexpr uint32_t KEY_IMAGE_BLOCK_HEADER = 4;
constexpr uint32_t KEY_IMAGE_BLOCK_DATA = 59;
// 63 payload bytes less the count byte.
constexpr uint32_t KEY_DATA_BLOCK = 62;

}  // namespace

int sendKeyImage(uint8_t x, uint8_t firstRow, uint8_t width, uint8_t rowCount, const uint8_t* image,
                 const uint8_t* trailing, uint32_t trailingLength) {
    if (x % 8 != 0 || width % 8 != 0 || width == 0 || rowCount == 0 || image == nullptr) return 0;
    if (trailing == nullptr && trailingLength != 0) return 0;
    const uint32_t rowBytes = width / 8u;
    // Width is a multiple of 8 below 256, so at most 31 bytes per row and perBlock is at least 1.
    // Width 64 gives 8 bytes and 7 rows per block, so 32 rows go as 7, 7, 7, 7, 4.
    const uint32_t perBlock = KEY_IMAGE_BLOCK_DATA / rowBytes;

    uint8_t block[KEY_IMAGE_BLOCK_HEADER + KEY_IMAGE_BLOCK_DATA];
    uint8_t row = firstRow;
    uint32_t rowsLeft = rowCount;
    while (rowsLeft != 0) {
        const uint32_t n = std::min(perBlock, rowsLeft);
        block[0] = x;
        block[1] = row;
        block[2] = width;
        block[3] = static_cast<uint8_t>(n);
        std::memcpy(block + KEY_IMAGE_BLOCK_HEADER, image, n * rowBytes);
        if (usbWriteCmd(KEY_IMAGE_BLOCK_COMMAND, block, KEY_IMAGE_BLOCK_HEADER + n * rowBytes) == 0) return 0;
        image += n * rowBytes;
        rowsLeft -= n;
        row = static_cast<uint8_t>(row + n);
    }

    // Reached only when every image block was sent, and its result becomes the function's.
    return sendCountedPieces(KEY_DATA_COMMAND, nullptr, 0, KEY_DATA_BLOCK, trailing, trailingLength);
}

}  // namespace keyhive
