#pragma once

#include "ui/framework/dialog_layout.h"

// Template 142: the Add Time Program dialog.
const ui::DialogLayout& addTimeLayout();
