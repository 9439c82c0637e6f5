// A control's notification as a dialog's OnNotify sees it.
#pragma once

#include <cstdint>

#include "ui/framework/geometry.h"

namespace ui {

struct Notification {
    int code = 0;
    int item = -1;             // list row, or -1
    uint32_t changed = 0;      // list change: LIST_CHANGED_STATE when the state changed
    uint32_t newState = 0;
    uint32_t oldState = 0;
    Point point{};             // list click: where, in the list's client area
    // tool-tip text request: the tool, which is a control's window when
    // toolIsWindow, and where the handler puts the text it answers with
    uintptr_t tool = 0;
    bool toolIsWindow = false;
    const char** tipText = nullptr;
};

}  // namespace ui
