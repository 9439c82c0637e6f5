// Monochrome images for the display: packed columns (usbWriteImage) and a
// band of a bitmap turned into such columns (usbWriteBitmap). Images are cut
// into as many whole columns as one command carries.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "keyhive.h"
#include "platform/bitmap_reader.h"

namespace {

constexpr uint8_t IMAGE_BLOCK_COMMAND = 0x92;
constexpr uint32_t IMAGE_BLOCK_HEADER = 4;
// 63 payload bytes less the header.
constexpr uint32_t IMAGE_BLOCK_DATA = 59;

// The tallest band usbWriteBitmap sends, and the most columns.
constexpr int32_t BITMAP_ROW_CAP = 232;
constexpr int32_t BITMAP_COLUMN_CAP = 255;
constexpr uint32_t COLUMN_IMAGE_CAP = BITMAP_ROW_CAP / 8 * BITMAP_COLUMN_CAP;

bool pixelSet(const uint8_t* line, int64_t column) {
    return (line[column / 8] & (0x80u >> (column % 8))) != 0;
}

}  // namespace

extern "C" {

int KEYHIVE_CALL usbWriteImage(uint8_t x, uint8_t y, uint8_t columns, uint8_t height, const uint8_t* image) {
    if (y % 8 != 0 || height % 8 != 0 || height == 0 || columns == 0 || image == nullptr) return 0;
    const uint32_t columnBytes = height / 8u;
    const uint32_t perBlock = IMAGE_BLOCK_DATA / columnBytes;
    uint8_t block[IMAGE_BLOCK_HEADER + IMAGE_BLOCK_DATA];
    uint32_t left = columns;
    while (left != 0) {
        const uint32_t n = std::min(perBlock, left);
        block[0] = x;
        block[1] = y;
        block[2] = static_cast<uint8_t>(n);
        block[3] = height;
        std::memcpy(block + IMAGE_BLOCK_HEADER, image, n * columnBytes);
        if (usbWriteCmd(IMAGE_BLOCK_COMMAND, block, IMAGE_BLOCK_HEADER + n * columnBytes) == 0) return 0;
        image += n * columnBytes;
        left -= n;
        x = static_cast<uint8_t>(x + n);
    }
    return 1;
}

int KEYHIVE_CALL usbWriteBitmap(uint8_t x, uint8_t y, uint8_t columns, uint8_t rows, KhBitmap bitmap,
                                int32_t firstColumn, int32_t firstLine) {
    if (y % 8 != 0 || rows % 8 != 0) return 0;
    keyhive::platform::BitmapReader reader(bitmap);
    if (!reader.ready()) return 0;
    int32_t width = 0;
    int32_t lines = 0;
    if (!reader.size(width, lines)) return 0;

    // The counts as the caller gave them, 0 included. A negative start would
    // read before the scan lines.
    if (firstColumn < 0 || firstColumn >= width || int64_t{firstColumn} + columns > width) return 0;
    if (firstLine < 0 || firstLine >= lines || int64_t{firstLine} + rows > lines) return 0;

    int32_t bandRows = rows;
    if (bandRows == 0) bandRows = std::min(lines - firstLine, BITMAP_ROW_CAP) / 8 * 8;
    bandRows = std::min(bandRows, BITMAP_ROW_CAP);
    // Fewer than 8 lines to the top: no whole byte of column to send.
    if (bandRows == 0) return 0;
    int32_t bandColumns = columns;
    if (bandColumns == 0) bandColumns = std::min(width - firstColumn, BITMAP_COLUMN_CAP);

    const uint64_t lineBytes = keyhive::platform::bitmapLineBytes(width);
    const uint64_t bandBytes = lineBytes * static_cast<uint64_t>(bandRows);
    if (bandBytes > SIZE_MAX) return 0;
    std::unique_ptr<uint8_t[]> band(new (std::nothrow) uint8_t[static_cast<size_t>(bandBytes)]);
    if (!band) return 0;
    if (!reader.readLines(firstLine, bandRows, band.get())) return 0;

    // Band line 0 is its lowest; each column runs from the band's top down.
    uint8_t image[COLUMN_IMAGE_CAP] = {};
    for (int32_t i = 0; i < bandColumns; ++i) {
        const int64_t source = int64_t{firstColumn} + i;
        for (int32_t j = 0; j < bandRows; ++j) {
            if (!pixelSet(band.get() + j * lineBytes, source)) continue;
            const uint32_t k = static_cast<uint32_t>((i + 1) * bandRows - 1 - j);
            image[k / 8] |= static_cast<uint8_t>(0x80u >> (k % 8));
        }
    }
    return usbWriteImage(x, y, static_cast<uint8_t>(bandColumns), static_cast<uint8_t>(bandRows), image);
}

}  // extern "C"
