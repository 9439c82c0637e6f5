// Bitmaps of the native build: the caller's KhBitmapRecord (keyhive.h).

#include <cstring>

#include "platform/bitmap_reader.h"

namespace keyhive::platform {

BitmapReader::BitmapReader(KhBitmap bitmap) : bitmap_(bitmap) {}

BitmapReader::~BitmapReader() = default;

bool BitmapReader::ready() const { return true; }

bool BitmapReader::size(int32_t& width, int32_t& lines) {
    const KhBitmapRecord* record = bitmap_;
    // INT32_MIN has no positive counterpart to count lines with.
    if (record == nullptr || record->bits == nullptr || record->width <= 0 || record->height == 0 ||
        record->height == INT32_MIN)
        return false;
    width_ = record->width;
    // A negative height means the record stores its top line first; lines_ always holds the
    // positive count.
    topDown_ = record->height < 0;
    lines_ = topDown_ ? -record->height : record->height;
    width = width_;
    lines = lines_;
    return true;
}

bool BitmapReader::readLines(int32_t first, int32_t count, uint8_t* buffer) {
    // lines_ stays 0 until size() succeeds, so reading earlier fails; comparing count with lines_
    // - first avoids overflowing first + count.
    if (lines_ == 0 || first < 0 || count <= 0 || count > lines_ - first) return false;
    const uint64_t lineBytes = bitmapLineBytes(width_);
    for (int32_t j = 0; j < count; ++j) {
        const int32_t line = first + j;
        const int32_t stored = topDown_ ? lines_ - 1 - line : line;
        // The offsets are 64-bit, so a tall, wide picture cannot overflow them.
        std::memcpy(buffer + j * lineBytes, bitmap_->bits + static_cast<uint64_t>(stored) * lineBytes, lineBytes);
    }
    return true;
}

}  // namespace keyhive::platform
