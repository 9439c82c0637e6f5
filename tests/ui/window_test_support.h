// Helpers of the tests that drive real windows under wine.
#pragma once

#include <windows.h>

#include <string>

namespace ticora::test {

// A path of this machine as the Windows side names it.
std::string windowsPath(std::string path);

std::string textOf(HWND window);

template <class Condition>
bool waitFor(Condition condition, DWORD limitMs = 20000) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > limitMs) return false;
        Sleep(20);
    }
    return true;
}

// Writes what the screen shows inside the window as a 24-bit BMP file.
bool writeScreenshot(HWND window, const std::string& path);

}  // namespace ticora::test
