#pragma once

// Reading a caller's bitmap as a band of 1-bit scan lines. One
// implementation per build: GDI on Windows (the handle is an HBITMAP), the
// library's own bitmap record elsewhere (keyhive.h). Either way lines are
// counted from the bottom line of the picture, whatever order the bitmap
// stores them in, so the code above sees one picture.

#include <cstddef>
#include <cstdint>

#include "keyhive.h"

namespace keyhive::platform {

// Bytes from one scan line to the next at 1 bit per pixel: whole 32-bit
// words, as the platform's device-independent bitmaps lay them out.
inline uint64_t bitmapLineBytes(int32_t width) {
    return (static_cast<uint64_t>(width) + 31) / 32 * 4;
}

// One read of one bitmap; holds what the platform needs for it (a memory
// device context on Windows) until it goes.
class BitmapReader {
public:
    explicit BitmapReader(KhBitmap bitmap);
    ~BitmapReader();
    BitmapReader(const BitmapReader&) = delete;
    BitmapReader& operator=(const BitmapReader&) = delete;

    // False when the platform could not prepare the read.
    bool ready() const;

    // The picture's width and number of lines, both above 0. False when the
    // handle is no readable bitmap.
    bool size(int32_t& width, int32_t& lines);

    // After size(): copies `count` lines starting at line `first` (0 is the
    // bottom line) into `buffer`, the lowest line first, each
    // bitmapLineBytes(width) long. Pixels at 1 bit each, the leftmost in the
    // most significant bit. False, with the buffer undefined, when the band
    // leaves the picture or the platform cannot read it.
    bool readLines(int32_t first, int32_t count, uint8_t* buffer);

private:
    KhBitmap bitmap_;
    void* context_ = nullptr;
    int32_t width_ = 0;
    int32_t lines_ = 0;
    bool topDown_ = false;
};

}  // namespace keyhive::platform
