/*
 * Declares the Add Time Program dialog as constant data: a bordered, centred edit box for the
 * total time, a centred prompt above it, and OK and Cancel buttons. addTimeLayout returns a
 * reference to the single static layout, which lives for the whole program.
 */
#include "ui/layouts/add_time_layout.h"

#include <iterator>

#include "ui/framework/window_styles.h"
#include "ui/resources/resource_ids.h"

namespace {

using namespace ui;
using K = ControlKind;

// Every control here starts visible, and none starts disabled.
constexpr uint32_t SHOWN = ws::VISIBLE;

const ControlLayout controls[] = {
    {IDC_TOTAL_TIME, K::Edit, "", 20, 20, 145, 20, SHOWN | ws::TABSTOP | ws::BORDER | es::CENTER, 0, 0},
    {CONTROL_OK, K::Button, "OK", 35, 60, 50, 25, SHOWN | ws::TABSTOP | bs::DEFPUSHBUTTON, 0, 0},
    {CONTROL_CANCEL, K::Button, "Cancel", 100, 60, 50, 25, SHOWN | ws::TABSTOP | bs::PUSHBUTTON, 0, 0},
    {IDC_TOTAL_TIME_PROMPT, K::Static, "Please enter the desired total time:", 25, 10, 125, 10, SHOWN | ss::CENTER, 0,
     0},
};

// OK keeps the default-button style, so Enter in the time field acts as OK.
const DialogLayout layout{
    IDD_ADD_TIME,
    "Add Time Program",
    186,
    95,
    "MS Sans Serif",
    8,
    ws::POPUP | ws::CAPTION | ws::SYSMENU | ds::MODALFRAME | ds::SETFONT,
    0,
    controls,
    std::size(controls),
};

}  // namespace

const ui::DialogLayout& addTimeLayout() { return layout; }
