// Helpers of the tests that drive real windows under wine: paths as the
// Windows side names them, window texts, waiting for what another process
// shows, and pictures of windows.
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

// The visible dialog with this caption that the given process shows, once
// it shows one; null when none came within the limit.
HWND waitForDialog(const char* caption, DWORD processId, DWORD limitMs = 20000);

// Writes what the screen shows inside the window as a 24-bit BMP file.
bool writeScreenshot(HWND window, const std::string& path);

}  // namespace ticora::test
