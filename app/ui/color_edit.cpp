/*
 * An edit field that answers control-colour queries with its own brush and text colour, and
 * deletes the brush it owns.
 */
#include "ui/color_edit.h"

CColorEdit::~CColorEdit() {
    if (m_ownsBrush) ui::deleteBrush(m_brush);
}

void CColorEdit::setBackgroundBrush(ui::Brush brush, bool owns) {
    if (m_ownsBrush && m_brush != brush) ui::deleteBrush(m_brush);
    m_brush = brush;
    m_ownsBrush = owns;
}

void* CColorEdit::OnCtlColor(ui::ControlColours& colours) {
    void* const defaultBrush = colours.defaultBrush();
    colours.setTextColour(m_textColour);
    // A brush with no single solid colour leaves the text background transparent.
    if (const std::optional<ui::Colour> background = ui::solidBrushColour(m_brush))
        colours.setTextBackground(*background);
    else
        colours.setTransparentBackground();
    return m_brush ? m_brush : defaultBrush;
}
