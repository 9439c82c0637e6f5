/*
 * Lets tests drive windows of another process under wine. It rewrites host paths into Windows
 * form, reads window texts, polls for a visible standard dialog owned by a given process, and
 * saves the screen area over a window as a bottom-up 24-bit BMP.
 */
#include "window_probe.h"

#include <cstdio>

namespace ticora::test {

std::string windowsPath(std::string path) {
    // An absolute host path gains a drive letter, so /tmp/pkg/a.exe becomes Z:\tmp\pkg\a.exe.
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string textOf(HWND window) {
    char buffer[1024] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

HWND waitForDialog(const char* caption, DWORD processId, DWORD limitMs) {
    HWND dialog = nullptr;
    const bool shown = waitFor(
        [&] {
            // "#32770" is the window class of standard dialog boxes. A match from another process,
            // or one still hidden, keeps the polling going.
            dialog = FindWindowA("#32770", caption);
            DWORD owner = 0;
            if (dialog) GetWindowThreadProcessId(dialog, &owner);
            return dialog && owner == processId && IsWindowVisible(dialog);
        },
        limitMs);
    return shown ? dialog : nullptr;
}

bool writeScreenshot(HWND window, const std::string& path) {
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height stores the rows bottom-up, which is the row order a BMP file expects.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    // Each row is padded to a multiple of 4 bytes, so a width of 101 gives 303 bytes rounded up to
    // 304.
    const DWORD rowBytes = ((width * 3 + 3) / 4) * 4;
    const DWORD imageBytes = rowBytes * height;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // A 24-bit image has no palette, so the pixels follow the two headers directly.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageBytes;
    info.bmiHeader.biSizeImage = imageBytes;
    bool written = false;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                  std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                  std::fwrite(bits, imageBytes, 1, out) == 1;
        written = std::fclose(out) == 0 && written;
    }
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

}  // namespace ticora::test
