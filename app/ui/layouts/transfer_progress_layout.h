#pragma once

#include "ui/framework/dialog_layout.h"

// Template 132: the progress window of a transfer.
const ui::DialogLayout& transferProgressLayout();
