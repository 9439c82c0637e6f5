#pragma once

#include "ui/framework/dialog_layout.h"

// Template 130: the About box.
const ui::DialogLayout& aboutBoxLayout();
