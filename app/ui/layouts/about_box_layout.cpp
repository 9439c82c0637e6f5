/*
 * Describes the About box as constant data: an OK button, a text area with no initial text, and an
 * icon picture that no code addresses by id, inside a modal dialog with a caption and system menu.
 * aboutBoxLayout hands out that one static layout by reference.
 */
#include "ui/layouts/about_box_layout.h"

#include <iterator>

#include "ui/framework/window_styles.h"
#include "ui/resources/resource_ids.h"

namespace {

using namespace ui;
using K = ControlKind;

// The icon entry names IDI_ABOUT in its last field and uses CONTROL_NONE, since nothing reads or
// changes it after creation.
const ControlLayout controls[] = {
    {CONTROL_OK, K::Button, "OK", 65, 70, 60, 30, ws::VISIBLE | ws::TABSTOP | bs::DEFPUSHBUTTON, 0, 0},
    {IDC_ABOUT_TEXT, K::Static, "", 37, 7, 145, 55, ws::VISIBLE | ss::LEFT, 0, 0},
    {CONTROL_NONE, K::Static, "", 7, 14, 20, 20, ws::VISIBLE | ss::ICON, 0, IDI_ABOUT},
};

const DialogLayout layout{
    IDD_ABOUTBOX,
    "About Ticora Config",
    207,
    106,
    "MS Sans Serif",
    8,
    ws::POPUP | ws::CAPTION | ws::SYSMENU | ds::MODALFRAME | ds::SETFONT,
    0,
    controls,
    std::size(controls),
};

}  // namespace

const ui::DialogLayout& aboutBoxLayout() { return layout; }
