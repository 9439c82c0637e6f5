// A dialog described as data: the one source from which the real windows
// are built and the in-memory ones are laid out.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ui {

enum class ControlKind {
    Static,    // text; SS_ICON and SS_BITMAP styles make it a picture
    Button,
    ComboBox,
    ListView,
    Tab,
    Progress,
    Edit,
};

struct ControlLayout {
    int id;
    ControlKind kind;
    const char* text;
    int16_t x, y, cx, cy;  // dialog units
    uint32_t style;        // WS_CHILD is implied
    uint32_t exStyle;
    int resource;          // icon or bitmap shown from the start, 0 for none
};

struct DialogLayout {
    int id;
    const char* caption;
    int16_t cx, cy;  // dialog units
    const char* fontFace;
    int16_t fontPoints;
    uint32_t style;
    uint32_t exStyle;
    const ControlLayout* controls;
    size_t controlCount;

    const ControlLayout* begin() const { return controls; }
    const ControlLayout* end() const { return controls + controlCount; }
    const ControlLayout* control(int controlId) const;
};

}  // namespace ui
