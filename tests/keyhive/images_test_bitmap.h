#pragma once

// Test pictures as the library's bitmap handles: natively the library's
// bitmap record, on Windows real GDI bitmaps, stored bottom-up or top-down
// (and as a 1-bit device-dependent bitmap on Windows), so the same checks
// run on every kind.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "keyhive.h"

namespace keyhive::test {

// column, row counted from the top
using Pixels = std::function<bool(int, int)>;

// No symmetry: a mirrored, flipped or transposed copy differs from it.
inline bool asymmetric(int column, int row) {
    return (column * column + 3 * row) % 7 == 0 || (row < 2 && column % 3 == 0) || column == 2 * row + 1;
}

enum class Storage { BottomUp, TopDown, DeviceDependent };

inline std::string storageName(Storage storage) {
    switch (storage) {
        case Storage::BottomUp: return "BottomUp";
        case Storage::TopDown: return "TopDown";
        case Storage::DeviceDependent: return "DeviceDependent";
    }
    return "?";
}

inline std::vector<Storage> storagesOfThisPlatform() {
#if defined(_WIN32)
    return {Storage::BottomUp, Storage::TopDown, Storage::DeviceDependent};
#else
    return {Storage::BottomUp, Storage::TopDown};
#endif
}

// Rows of 1-bit pixels `alignment` bytes wide each, top row first.
inline std::vector<uint8_t> packRows(int width, int height, const Pixels& pixels, size_t alignment) {
    const size_t rowBytes = (static_cast<size_t>(width) + alignment * 8 - 1) / (alignment * 8) * alignment;
    std::vector<uint8_t> rows(rowBytes * static_cast<size_t>(height), 0);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            if (pixels(c, r)) rows[r * rowBytes + c / 8] |= static_cast<uint8_t>(0x80 >> (c % 8));
        }
    }
    return rows;
}

inline void flipRows(std::vector<uint8_t>& rows, int height) {
    const size_t rowBytes = rows.size() / static_cast<size_t>(height);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rows.begin() + top * rowBytes, rows.begin() + (top + 1) * rowBytes,
                         rows.begin() + bottom * rowBytes);
    }
}

class TestBitmap {
public:
    TestBitmap(int width, int height, Storage storage, const Pixels& pixels) {
#if defined(_WIN32)
        if (storage == Storage::DeviceDependent) {
            // Rows of whole 16-bit words, top row first; a 1 bit is white.
            const std::vector<uint8_t> rows = packRows(width, height, pixels, 2);
            handle_ = CreateBitmap(width, height, 1, 1, rows.data());
            return;
        }
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[2];
        } info = {};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = width;
        info.header.biHeight = storage == Storage::TopDown ? -height : height;
        info.header.biPlanes = 1;
        info.header.biBitCount = 1;
        info.header.biCompression = BI_RGB;
        info.colours[1] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
        void* bits = nullptr;
        handle_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        if (handle_ == nullptr) return;
        std::vector<uint8_t> rows = packRows(width, height, pixels, 4);
        if (storage == Storage::BottomUp) flipRows(rows, height);
        std::memcpy(bits, rows.data(), rows.size());
        GdiFlush();
#else
        rows_ = packRows(width, height, pixels, 4);
        if (storage == Storage::BottomUp) flipRows(rows_, height);
        record_ = KhBitmapRecord{width, storage == Storage::TopDown ? -height : height, rows_.data()};
        handle_ = &record_;
#endif
    }
    ~TestBitmap() {
#if defined(_WIN32)
        if (handle_ != nullptr) DeleteObject(handle_);
#endif
    }
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;

    KhBitmap handle() const { return handle_; }

private:
    KhBitmap handle_ = nullptr;
#if !defined(_WIN32)
    std::vector<uint8_t> rows_;
    KhBitmapRecord record_{};
#endif
};

}  // namespace keyhive::test
