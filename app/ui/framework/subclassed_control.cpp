#include "ui/framework/subclassed_control.h"

CSubclassedControl::~CSubclassedControl() {
    // A window that outlives this object must no longer reach it.
    if (subclassed_ && dialog_.hasWindow()) dialog_.peer().subclassControl(id_, nullptr);
}

void CSubclassedControl::subclass() {
    dialog_.peer().subclassControl(id_, this);
    subclassed_ = true;
}
