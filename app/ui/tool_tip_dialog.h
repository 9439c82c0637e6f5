// A dialog whose controls show tool tips: the tip of a control is asked
// for when it is due, and by default is the string resource that has the
// control's id.
#pragma once

#include <cstdint>
#include <string>

#include "ui/framework/dialog.h"

class CToolTipDialog : public CDialog {
public:
    using CDialog::CDialog;

    void PreSubclassWindow() override;
    bool OnNotify(int id, const ui::Notification& notification, intptr_t& result) override;

    // True when the request was answered: its text then points into m_tipText.
    virtual bool OnToolTipNeedText(int controlId, const ui::Notification& request);
    // Fills text with the tip of the control; false when it has none.
    virtual bool GetToolTipText(int controlId, std::string& text);

protected:
    bool OnToolTipNotify(const ui::Notification& request);

    std::string m_tipText;
};
