// Looking at another process's windows from a Windows test: its paths, its
// texts, and waiting for what it shows.
#pragma once

#include <windows.h>

#include <string>

// A path of this machine's file system as the program under wine sees it.
inline std::string windowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

inline std::string textOf(HWND window) {
    char buffer[1024] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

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
inline HWND waitForDialog(const char* caption, DWORD processId, DWORD limitMs = 20000) {
    HWND dialog = nullptr;
    const bool shown = waitFor(
        [&] {
            dialog = FindWindowA("#32770", caption);
            DWORD owner = 0;
            if (dialog) GetWindowThreadProcessId(dialog, &owner);
            return dialog && owner == processId && IsWindowVisible(dialog);
        },
        limitMs);
    return shown ? dialog : nullptr;
}
