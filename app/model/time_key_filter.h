// The key filter of a time entry field.
#pragma once

#include "model/typed_key.h"

#include <string_view>

// Whether a character typed into a time field holding text, with the selection
// from selStart to selEnd, reaches the field. Digits, '.' and ':' pass when the
// text they produce (the selection replaced) has at most 6 characters and at
// most one separator; backspace always passes; everything else, the control
// characters of copy, cut, paste and undo included, is swallowed. Pasted text
// bypasses this filter and is checked by the parser.
bool acceptTimeKey(std::string_view text, int selStart, int selEnd, unsigned int ch);
