// The key filter of a program name field.
#pragma once

#include "model/typed_key.h"

#include <string_view>

// Whether a character typed into a name field holding text, with the
// selection from selStart to selEnd, reaches the field: backspace always;
// the blank, '-', '_', ':', digits and A .. F in either case while the text
// they produce (the selection replaced) stays within 7 characters; nothing
// else. Symbols the device shows but a keyboard should not offer ('^', '(',
// ...) are swallowed too. Colon placement is checked when the name is
// encoded, not here.
bool acceptNameKey(std::string_view text, int selStart, int selEnd, unsigned int ch);
