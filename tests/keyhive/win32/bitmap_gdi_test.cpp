// Bitmaps as GDI hands them over beyond the 1-bit kinds of the portable
// tests: colour pictures, which GDI converts to 1 bit per pixel (white to
// set pixels, black to clear ones), and handles that are no bitmap.

#include <windows.h>

#include "../images_test_bitmap.h"
#include "../keyboard_fixture.h"

namespace keyhive::test {
namespace {

// A 32-bit colour DIB section, white where `pixels` says so, else black.
// With bit fields, so a format query also reports the colour masks.
class ColourBitmap {
public:
    ColourBitmap(int width, int height, const Pixels& pixels) {
        struct {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info = {};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = width;
        info.header.biHeight = -height;
        info.header.biPlanes = 1;
        info.header.biBitCount = 32;
        info.header.biCompression = BI_BITFIELDS;
        info.masks[0] = 0x00FF0000;
        info.masks[1] = 0x0000FF00;
        info.masks[2] = 0x000000FF;
        void* bits = nullptr;
        handle_ = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        if (handle_ == nullptr) return;
        auto* out = static_cast<uint32_t*>(bits);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) out[r * width + c] = pixels(c, r) ? 0x00FFFFFF : 0x00000000;
        GdiFlush();
    }
    ~ColourBitmap() {
        if (handle_ != nullptr) DeleteObject(handle_);
    }
    HBITMAP handle() const { return handle_; }

private:
    HBITMAP handle_ = nullptr;
};

Bytes keyImageOf(const std::vector<Bytes>& reports) {
    Bytes image;
    for (const Bytes& report : reports) {
        if (report[1] != 0x95) continue;
        image.insert(image.end(), report.begin() + 6, report.begin() + 6 + report[5] * 8);
    }
    return image;
}

TEST_F(KeyboardTest, ColourBitmapsBecomeWhiteSetPixels) {
    ColourBitmap colour(40, 20, asymmetric);
    ASSERT_NE(colour.handle(), nullptr);
    TestBitmap mono(40, 20, Storage::TopDown, asymmetric);

    ASSERT_EQ(usbWriteKeyBitmap(colour.handle(), nullptr, 0, 1), 1);
    const Bytes fromColour = keyImageOf(takeReports());
    ASSERT_EQ(usbWriteKeyBitmap(mono.handle(), nullptr, 0, 1), 1);
    const Bytes fromMono = keyImageOf(takeReports());

    ASSERT_EQ(fromColour.size(), 256u);
    EXPECT_EQ(fromColour, fromMono);

    ASSERT_EQ(usbWriteBitmap(0, 0, 40, 16, colour.handle(), 0, 0), 1);
    const auto fromColourColumns = takeReports();
    ASSERT_EQ(usbWriteBitmap(0, 0, 40, 16, mono.handle(), 0, 0), 1);
    EXPECT_EQ(fromColourColumns, takeReports());
}

TEST_F(KeyboardTest, HandlesThatAreNoBitmapAreRefused) {
    HBITMAP deleted = CreateBitmap(16, 16, 1, 1, nullptr);
    ASSERT_NE(deleted, nullptr);
    DeleteObject(deleted);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const KhBitmap handles[] = {deleted, reinterpret_cast<HBITMAP>(brush)};
    for (KhBitmap handle : handles) {
        EXPECT_EQ(usbWriteBitmap(0, 0, 8, 8, handle, 0, 0), 0);
        EXPECT_EQ(usbWriteKeyBitmap(handle, nullptr, 0, 1), 0);
    }
    DeleteObject(brush);
    EXPECT_EQ(device().outputReportCount(), 0u);
}

}  // namespace
}  // namespace keyhive::test
