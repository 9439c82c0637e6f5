#pragma once

#include "ui/framework/dialog_layout.h"

// Template 133: the Edit Time dialog.
const ui::DialogLayout& editTimeLayout();
