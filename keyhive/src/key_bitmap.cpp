// usbWriteKeyBitmap: the top 32 lines and left 64 columns of a bitmap become
// a key's image; what the bitmap does not cover keeps the fill.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "key_image.h"
#include "keyhive.h"
#include "platform/bitmap_reader.h"

using namespace keyhive;

extern "C" int KEYHIVE_CALL usbWriteKeyBitmap(KhBitmap bitmap, const uint8_t* trailing, uint32_t trailingLength,
                                              uint32_t fill) {
    // Refused before the bitmap is read, as any other bad argument.
    if (trailing == nullptr && trailingLength != 0) return 0;
    platform::BitmapReader reader(bitmap);
    if (!reader.ready()) return 0;
    int32_t width = 0;
    int32_t lines = 0;
    if (!reader.size(width, lines)) return 0;

    const int32_t keyRows = static_cast<int32_t>(KEY_IMAGE_ROWS);
    const int32_t firstLine = lines > keyRows ? lines - keyRows : 0;
    const int32_t bandRows = lines - firstLine;
    const int32_t bandColumns = std::min(width, static_cast<int32_t>(KEY_IMAGE_WIDTH));

    const uint64_t lineBytes = platform::bitmapLineBytes(width);
    const uint64_t bandBytes = lineBytes * static_cast<uint64_t>(bandRows);
    if (bandBytes > SIZE_MAX) return 0;
    std::unique_ptr<uint8_t[]> band(new (std::nothrow) uint8_t[static_cast<size_t>(bandBytes)]);
    if (!band) return 0;
    if (!reader.readLines(firstLine, bandRows, band.get())) return 0;

    uint8_t image[KEY_IMAGE_BYTES];
    std::memset(image, fill != 0 ? 0xFF : 0x00, sizeof image);
    for (int32_t r = 0; r < bandRows; ++r) {
        // The band comes lowest line first; the key image starts at the top.
        const uint8_t* line = band.get() + static_cast<uint64_t>(bandRows - 1 - r) * lineBytes;
        for (int32_t q = 0; q < bandColumns; ++q) {
            const uint8_t sourceMask = static_cast<uint8_t>(0x80u >> (q % 8));
            const uint32_t bit = static_cast<uint32_t>(r) * KEY_IMAGE_WIDTH + static_cast<uint32_t>(q);
            const uint8_t targetMask = static_cast<uint8_t>(0x80u >> (bit % 8));
            if (line[q / 8] & sourceMask) {
                image[bit / 8] |= targetMask;
            } else {
                image[bit / 8] &= static_cast<uint8_t>(~targetMask);
            }
        }
    }
    return sendKeyImage(0, 0, KEY_IMAGE_WIDTH, KEY_IMAGE_ROWS, image, trailing, trailingLength);
}
