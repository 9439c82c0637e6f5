// An in-memory dialog template (DLGTEMPLATE with its items) built from a layout.
#pragma once

#include <vector>

#include <windows.h>

#include "ui/framework/dialog_layout.h"

namespace ui::win32 {

// Word-aligned bytes ready for the Indirect dialog functions.
std::vector<WORD> buildDialogTemplate(const DialogLayout& layout);

}  // namespace ui::win32
