// Bitmaps on Windows: any HBITMAP, read through a memory device context with
// GetDIBits, which converts it to 1 bit per pixel by the platform's own rule.

#include <windows.h>

#include <climits>
#include <cstring>

#include "platform/bitmap_reader.h"

namespace keyhive::platform {

namespace {

// GetDIBits writes the bitmap's colour masks or colour table behind the
// header on a format query, not only the two entries of a 1-bit read, so
// the record has room for the largest table.
struct BitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

}  // namespace

BitmapReader::BitmapReader(KhBitmap bitmap) : bitmap_(bitmap), context_(CreateCompatibleDC(nullptr)) {}

BitmapReader::~BitmapReader() {
    if (context_ != nullptr) DeleteDC(static_cast<HDC>(context_));
}

bool BitmapReader::ready() const { return context_ != nullptr; }

bool BitmapReader::size(int32_t& width, int32_t& lines) {
    if (context_ == nullptr || bitmap_ == nullptr) return false;
    BitmapInfo info;
    std::memset(&info, 0, sizeof info);
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    if (GetDIBits(static_cast<HDC>(context_), bitmap_, 0, 0, nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                  DIB_RGB_COLORS) == 0)
        return false;
    const LONG height = info.header.biHeight;
    if (info.header.biWidth <= 0 || height == 0 || height == LONG_MIN) return false;
    width_ = info.header.biWidth;
    lines_ = height < 0 ? -height : height;
    width = width_;
    lines = lines_;
    return true;
}

bool BitmapReader::readLines(int32_t first, int32_t count, uint8_t* buffer) {
    if (context_ == nullptr || lines_ == 0 || first < 0 || count <= 0 || count > lines_ - first) return false;
    BitmapInfo info;
    std::memset(&info, 0, sizeof info);
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width_;
    // Bottom-up, so scan line numbers count from the bottom line whether the
    // bitmap itself is stored top-down or bottom-up.
    info.header.biHeight = lines_;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.header.biCompression = BI_RGB;
    const int copied = GetDIBits(static_cast<HDC>(context_), bitmap_, static_cast<UINT>(first),
                                 static_cast<UINT>(count), buffer, reinterpret_cast<BITMAPINFO*>(&info),
                                 DIB_RGB_COLORS);
    // A short copy would leave part of the band unwritten.
    return copied == count;
}

}  // namespace keyhive::platform
