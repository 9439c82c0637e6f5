// Brushes by handle, as the fields that paint with them hold them.
#pragma once

#include <optional>

#include "ui/framework/geometry.h"

namespace ui {

using Brush = void*;

Brush createSolidBrush(Colour colour);
void deleteBrush(Brush brush);
// The colour of a solid brush; nothing for any other kind of brush.
std::optional<Colour> solidBrushColour(Brush brush);

}  // namespace ui
