/*
 * Declares the main dialog as constant data: two sunken status lines, a sorted drop-down list of
 * configuration files with Open, Save and Save As buttons, two transfer buttons, a tab control
 * over a framed picture, a report-style program list and the buttons that edit it. The transfer,
 * Edit, Delete, Move Up and Move Down buttons start disabled. Close uses the OK id.
 * mainDialogLayout returns a reference to the one static layout.
 */
#include "ui/layouts/main_dialog_layout.h"

#include <iterator>

#include "ui/framework/window_styles.h"
#include "ui/resources/resource_ids.h"

namespace {

using namespace ui;
using K = ControlKind;

constexpr uint32_t SHOWN = ws::VISIBLE;
// Ordinary push buttons; entries that must start greyed add ws::DISABLED to this.
constexpr uint32_t BUTTON = SHOWN | ws::TABSTOP | bs::PUSHBUTTON;
// Read-only status lines with a sunken, bordered look; the second starts with a not-ready message.
constexpr uint32_t STATUS_TEXT = SHOWN | ss::LEFT | ss::SUNKEN | ws::BORDER;

const ControlLayout controls[] = {
    {IDC_IDENTITY_LINE, K::Static, "", 10, 5, 195, 18, STATUS_TEXT, 0, 0},
    {IDC_STATUS_LINE, K::Static, "Device not ready.", 10, 25, 195, 18, STATUS_TEXT, 0, 0},
    {CONTROL_NONE, K::Static, "Configuration File:", 225, 5, 57, 8, SHOWN | ss::LEFT, 0, 0},
    {IDC_CONFIGURATION_FILES, K::ComboBox, "", 225, 15, 280, 75,
     SHOWN | ws::TABSTOP | ws::VSCROLL | cbs::DROPDOWNLIST | cbs::SORT, 0, 0},
    {IDC_OPEN_CONFIGURATION, K::Button, "Open...", 265, 35, 55, 25, BUTTON, 0, 0},
    {IDC_SAVE_CONFIGURATION, K::Button, "Save", 335, 35, 55, 25, BUTTON, 0, 0},
    {IDC_SAVE_CONFIGURATION_AS, K::Button, "Save As...", 405, 35, 55, 25, BUTTON, 0, 0},
    {IDC_LOAD_FROM_TICORA, K::Button, "Load From Ticora", 20, 50, 80, 20, BUTTON | ws::DISABLED, 0, 0},
    {IDC_SAVE_TO_TICORA, K::Button, "Save To Ticora", 110, 50, 80, 20, BUTTON | ws::DISABLED, 0, 0},
    {IDC_TABLE_TABS, K::Tab, "", 0, 80, 517, 265, SHOWN | ws::TABSTOP, 0, 0},
    {IDC_TABLE_PICTURE, K::Static, "", 140, 100, 219, 41, SHOWN | ss::BLACKFRAME, 0, 0},
    {IDC_PROGRAM_LIST, K::ListView, "", 10, 160, 490, 150,
     SHOWN | ws::TABSTOP | ws::BORDER | lvs::REPORT | lvs::SINGLESEL | lvs::SHOWSELALWAYS, 0, 0},
    {IDC_ADD_PROGRAM, K::Button, "Add", 40, 315, 55, 20, BUTTON, 0, 0},
    {IDC_EDIT_PROGRAM, K::Button, "Edit", 115, 315, 55, 20, BUTTON | ws::DISABLED, 0, 0},
    {IDC_DELETE_PROGRAM, K::Button, "Delete", 190, 315, 55, 20, BUTTON | ws::DISABLED, 0, 0},
    {IDC_MOVE_UP, K::Button, "Move Up", 265, 315, 55, 20, BUTTON | ws::DISABLED, 0, 0},
    {IDC_MOVE_DOWN, K::Button, "Move Down", 340, 315, 55, 20, BUTTON | ws::DISABLED, 0, 0},
    {CONTROL_OK, K::Button, "Close", 415, 315, 55, 20, SHOWN | ws::TABSTOP | bs::DEFPUSHBUTTON, 0, 0},
};

// Unlike the other layouts this one adds ws::MINIMIZEBOX and the wsx::APPWINDOW extended style.
// MINIMIZEBOX has the same value as ws::GROUP and means a minimize box only on a top-level window
// such as this one.
const DialogLayout layout{
    IDD_MAIN_DIALOG,
    "PC Ticora Configuration",
    512,
    345,
    "MS Sans Serif",
    8,
    ws::POPUP | ws::CAPTION | ws::SYSMENU | ws::MINIMIZEBOX | ds::MODALFRAME | ds::SETFONT,
    wsx::APPWINDOW,
    controls,
    std::size(controls),
};

}  // namespace

// Returns the same static object on every call.
const ui::DialogLayout& mainDialogLayout() { return layout; }
