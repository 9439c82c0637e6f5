/*
 * Holds the progress window of a transfer as one static dialog layout with a Cancel button, a
 * smooth bordered progress bar and a centred text line, handed out by reference.
 */
#include "ui/layouts/transfer_progress_layout.h"

#include <iterator>

#include "ui/framework/window_styles.h"
#include "ui/resources/resource_ids.h"

namespace {

using namespace ui;
using K = ControlKind;

const ControlLayout controls[] = {
    {CONTROL_CANCEL, K::Button, "Cancel", 100, 85, 75, 35, ws::VISIBLE | ws::TABSTOP | bs::PUSHBUTTON, 0, 0},
    {IDC_TRANSFER_PROGRESS_BAR, K::Progress, "", 5, 25, 270, 20, ws::VISIBLE | ws::BORDER | pbs::SMOOTH, 0, 0},
    {IDC_TRANSFER_TEXT, K::Static, "", 56, 55, 165, 20, ws::VISIBLE | ss::CENTER, 0, 0},
};

const DialogLayout layout{
    IDD_TRANSFER_PROGRESS,
    "Download Progress",
    284,
    135,
    "MS Sans Serif",
    8,
    ws::POPUP | ws::VISIBLE | ws::CAPTION | ws::SYSMENU | ds::MODALFRAME | ds::SETFONT,
    0,
    controls,
    std::size(controls),
};

}  // namespace

// Every call returns the same static object, so the reference stays valid.
const ui::DialogLayout& transferProgressLayout() { return layout; }
