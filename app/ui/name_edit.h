// The entry field of a program name: it takes only the characters a name
// is typed with (see acceptNameKey).
#pragma once

#include "ui/color_edit.h"

class CNameEdit : public CColorEdit {
public:
    using CColorEdit::CColorEdit;
    bool OnChar(unsigned int ch) override;
};
