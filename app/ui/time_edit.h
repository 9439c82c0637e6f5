// The entry field of a time: it takes only the characters a time is typed
// with (see acceptTimeKey).
#pragma once

#include "ui/color_edit.h"

class CTimeEdit : public CColorEdit {
public:
    using CColorEdit::CColorEdit;
    bool OnChar(unsigned int ch) override;
};
