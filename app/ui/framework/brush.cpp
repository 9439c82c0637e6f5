/*
 * Passes brush calls to the current backend but handles a null handle here: deleting it does
 * nothing, and its colour comes back empty.
 */
#include "ui/framework/brush.h"

#include "ui/framework/backend.h"

namespace ui {

Brush createSolidBrush(Colour colour) { return backend().createSolidBrush(colour); }

void deleteBrush(Brush brush) {
    if (brush) backend().deleteBrush(brush);
}

std::optional<Colour> solidBrushColour(Brush brush) {
    if (!brush) return std::nullopt;
    return backend().solidBrushColour(brush);
}

}  // namespace ui
