#pragma once

#include "ui/framework/dialog_layout.h"

// Template 102: the main window.
const ui::DialogLayout& mainDialogLayout();
