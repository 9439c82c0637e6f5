/*
 * Declares the Edit Time dialog as constant data: a program name field and five time fields in one
 * row, each under its label, then OK and Cancel, a pair of radio buttons choosing automatic or
 * manual naming, and a banner text. The label and banner ids let code change their text at run
 * time. editTimeLayout returns a reference to the one static layout.
 */
#include "ui/layouts/edit_time_layout.h"

#include <iterator>

#include "ui/framework/window_styles.h"
#include "ui/resources/resource_ids.h"

namespace {

using namespace ui;
using K = ControlKind;

constexpr uint32_t SHOWN = ws::VISIBLE;
// Shared by the five time fields and, with es::MULTILINE added, by the name field, so all six look
// alike and take Tab stops.
constexpr uint32_t TIME_FIELD = SHOWN | ws::TABSTOP | ws::BORDER | es::CENTER;
// Labels are centred over fields of the same x and width, so each caption sits over its field's
// middle.
constexpr uint32_t LABEL = SHOWN | ss::CENTER;
// The first radio button adds ws::GROUP, so the pair forms one group; being automatic, the
// platform moves the check between them when clicked.
constexpr uint32_t RADIO = SHOWN | bs::AUTORADIOBUTTON;

// Template order is the Tab key's order: the five times, OK, Cancel, then
// the name, which is read-only while the name is generated.
const ControlLayout controls[] = {
    {IDC_TIME_FIELD_1, K::Edit, "", 90, 30, 65, 20, TIME_FIELD, 0, 0},
    {IDC_TIME_FIELD_2, K::Edit, "", 170, 30, 65, 20, TIME_FIELD, 0, 0},
    {IDC_TIME_FIELD_3, K::Edit, "", 250, 30, 65, 20, TIME_FIELD, 0, 0},
    {IDC_TIME_FIELD_4, K::Edit, "", 330, 30, 65, 20, TIME_FIELD, 0, 0},
    {IDC_TIME_FIELD_5, K::Edit, "", 410, 30, 65, 20, TIME_FIELD, 0, 0},
    {CONTROL_OK, K::Button, "OK", 170, 70, 65, 30, SHOWN | ws::TABSTOP | bs::DEFPUSHBUTTON, 0, 0},
    {CONTROL_CANCEL, K::Button, "Cancel", 250, 70, 65, 30, SHOWN | ws::TABSTOP | bs::PUSHBUTTON, 0, 0},
    {IDC_PROGRAM_NAME, K::Edit, "", 10, 30, 65, 20, TIME_FIELD | es::MULTILINE, 0, 0},
    {CONTROL_NONE, K::Static, "Name", 10, 20, 65, 10, LABEL, 0, 0},
    {IDC_TIME_LABEL_1, K::Static, "Green", 90, 20, 65, 10, LABEL, 0, 0},
    {IDC_TIME_LABEL_2, K::Static, "Yellow", 170, 20, 65, 10, LABEL, 0, 0},
    {IDC_TIME_LABEL_3, K::Static, "Total/Red", 250, 20, 65, 10, LABEL, 0, 0},
    {IDC_TIME_LABEL_4, K::Static, "Over", 330, 20, 65, 10, LABEL, 0, 0},
    {IDC_TIME_LABEL_5, K::Static, "Stop", 410, 20, 65, 10, LABEL, 0, 0},
    {IDC_AUTOMATIC_NAME, K::Button, "Automatic Name Generation", 10, 55, 110, 10, RADIO | ws::GROUP, 0, 0},
    {IDC_MANUAL_NAME, K::Button, "Manual Name Entry", 10, 65, 110, 10, RADIO, 0, 0},
    {IDC_TABLE_BANNER, K::Static, "", 13, 82, 140, 25, SHOWN | ss::LEFT, 0, 0},
};

// Width 487 leaves room for the last field, which starts at x 410 and is 65 wide, ending at 475.
const DialogLayout layout{
    IDD_EDIT_TIME,
    "Edit Time",
    487,
    114,
    "MS Sans Serif",
    8,
    ws::POPUP | ws::CAPTION | ws::SYSMENU | ds::MODALFRAME | ds::SETFONT,
    0,
    controls,
    std::size(controls),
};

}  // namespace

// The same static object is returned on every call, so the reference stays valid.
const ui::DialogLayout& editTimeLayout() { return layout; }
