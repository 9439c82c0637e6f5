// Window, control and message values that the layouts and both backends
// share. They carry the platform's own numbers so that a layout means the
// same thing to the real windows and to the in-memory ones; they live in
// namespaces because the platform header defines the plain names as macros.
#pragma once

#include <cstdint>

namespace ui {

namespace ws {
constexpr uint32_t POPUP = 0x80000000u;
constexpr uint32_t CHILD = 0x40000000u;
constexpr uint32_t MINIMIZE = 0x20000000u;
constexpr uint32_t VISIBLE = 0x10000000u;
constexpr uint32_t DISABLED = 0x08000000u;
constexpr uint32_t CLIPSIBLINGS = 0x04000000u;
constexpr uint32_t CAPTION = 0x00C00000u;
constexpr uint32_t BORDER = 0x00800000u;
constexpr uint32_t VSCROLL = 0x00200000u;
constexpr uint32_t SYSMENU = 0x00080000u;
constexpr uint32_t GROUP = 0x00020000u;
constexpr uint32_t TABSTOP = 0x00010000u;
constexpr uint32_t MINIMIZEBOX = 0x00020000u;  // on a top-level window
}  // namespace ws

namespace wsx {
constexpr uint32_t APPWINDOW = 0x00040000u;
}

namespace ds {
constexpr uint32_t SETFONT = 0x40u;
constexpr uint32_t MODALFRAME = 0x80u;
}  // namespace ds

namespace ss {
constexpr uint32_t LEFT = 0x0u;
constexpr uint32_t CENTER = 0x1u;
constexpr uint32_t ICON = 0x3u;
constexpr uint32_t BLACKFRAME = 0x7u;
constexpr uint32_t BITMAP = 0xEu;
constexpr uint32_t TYPEMASK = 0x1Fu;
constexpr uint32_t SUNKEN = 0x1000u;
}  // namespace ss

namespace bs {
constexpr uint32_t PUSHBUTTON = 0x0u;
constexpr uint32_t DEFPUSHBUTTON = 0x1u;
constexpr uint32_t RADIOBUTTON = 0x4u;
constexpr uint32_t AUTORADIOBUTTON = 0x9u;
constexpr uint32_t TYPEMASK = 0xFu;
}  // namespace bs

namespace es {
constexpr uint32_t LEFT = 0x0u;
constexpr uint32_t CENTER = 0x1u;
constexpr uint32_t MULTILINE = 0x4u;
constexpr uint32_t AUTOHSCROLL = 0x80u;
constexpr uint32_t READONLY = 0x800u;
}  // namespace es

namespace cbs {
constexpr uint32_t DROPDOWNLIST = 0x3u;
constexpr uint32_t SORT = 0x100u;
}  // namespace cbs

namespace lvs {
constexpr uint32_t REPORT = 0x1u;
constexpr uint32_t SINGLESEL = 0x4u;
constexpr uint32_t SHOWSELALWAYS = 0x8u;
}  // namespace lvs

namespace lvsx {
constexpr uint32_t GRIDLINES = 0x1u;
constexpr uint32_t FULLROWSELECT = 0x20u;
constexpr uint32_t ONECLICKACTIVATE = 0x40u;
}  // namespace lvsx

namespace pbs {
constexpr uint32_t SMOOTH = 0x1u;
}

// Command and notification codes a dialog receives.
namespace code {
constexpr int BUTTON_CLICKED = 0;
constexpr int COMBO_SELECTION_CHANGED = 1;
constexpr int EDIT_CHANGED = 0x300;
constexpr int LIST_CLICK = -2;
constexpr int LIST_DOUBLE_CLICK = -3;
constexpr int LIST_ITEM_CHANGED = -101;
constexpr int TAB_SELECTION_CHANGED = -551;
constexpr int TOOLTIP_NEED_TEXT = -520;
}  // namespace code

// List item state bits as a change notification reports them.
constexpr uint32_t LIST_CHANGED_STATE = 0x8u;  // the change concerns the item's state
constexpr uint32_t LIST_STATE_SELECTED = 0x2u;

// Device-change events.
constexpr uint32_t DEVICE_ARRIVAL = 0x8000u;
constexpr uint32_t DEVICE_REMOVE_COMPLETE = 0x8004u;
constexpr uint32_t DEVICE_CONFIG_CHANGED = 0x0018u;

constexpr int CONTROL_OK = 1;
constexpr int CONTROL_CANCEL = 2;
constexpr int CONTROL_NONE = -1;  // static controls nobody addresses

}  // namespace ui
