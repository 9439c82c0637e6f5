// A control whose own messages pass through an object of the program first,
// as a subclassed window's do: the characters typed into it before the
// control sees them, and the control-colour query that its parent reflects
// back to it, so a field decides its own colours.
#pragma once

#include "ui/framework/dialog.h"
#include "ui/framework/geometry.h"

namespace ui {

// The device context of one control-colour query.
class ControlColours {
public:
    virtual ~ControlColours() = default;
    // Runs the parent's default processing of the query, which also sets
    // the context's default colours, and gives the brush it answered.
    virtual void* defaultBrush() = 0;
    virtual void setTextColour(Colour colour) = 0;
    virtual void setTextBackground(Colour colour) = 0;
    virtual void setTransparentBackground() = 0;
};

}  // namespace ui

class CSubclassedControl {
public:
    CSubclassedControl(CDialog& dialog, int id) : dialog_(dialog), id_(id) {}
    virtual ~CSubclassedControl();
    CSubclassedControl(const CSubclassedControl&) = delete;
    CSubclassedControl& operator=(const CSubclassedControl&) = delete;

    // From now until the window goes, the control's messages come here.
    void subclass();

    // A character typed into the control; false swallows it.
    virtual bool OnChar(unsigned int /*ch*/) { return true; }
    // The reflected control-colour query: the brush to paint with, or
    // nullptr to leave the answer to the parent.
    virtual void* OnCtlColor(ui::ControlColours& /*colours*/) { return nullptr; }

private:
    CDialog& dialog_;
    int id_;
    bool subclassed_ = false;
};
