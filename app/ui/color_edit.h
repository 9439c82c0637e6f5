// An edit field that paints its own background: it answers the
// control-colour query that its parent reflects to it with a brush of its
// own and its own text colour.
#pragma once

#include "ui/framework/brush.h"
#include "ui/framework/controls.h"
#include "ui/framework/subclassed_control.h"

class CColorEdit : public CEdit, public CSubclassedControl {
public:
    CColorEdit(CDialog& dialog, int id) : CEdit(dialog, id), CSubclassedControl(dialog, id) {}
    ~CColorEdit() override;

    // An owned brush is deleted when it is replaced and when the field goes.
    void setBackgroundBrush(ui::Brush brush, bool owns);

    void* OnCtlColor(ui::ControlColours& colours) override;

private:
    ui::Brush m_brush = nullptr;
    bool m_ownsBrush = false;
    ui::Colour m_textColour = 0;
};
