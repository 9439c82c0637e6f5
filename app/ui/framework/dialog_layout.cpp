/*
 * Finds a control by id with a linear scan; the first match wins and an unknown id gives nullptr.
 */
#include "ui/framework/dialog_layout.h"

namespace ui {

const ControlLayout* DialogLayout::control(int controlId) const {
    for (const ControlLayout& c : *this)
        if (c.id == controlId) return &c;
    return nullptr;
}

}  // namespace ui
