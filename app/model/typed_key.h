// A character typed into an edit field, as the key filters of the time and
// name fields see it.
#pragma once

#include <string>
#include <string_view>

constexpr unsigned int BACKSPACE_KEY = 8;

// The text the field would hold if ch replaced its selection. The selection
// is clamped into the text and taken in either order, as an edit control may
// report it from either end.
std::string keyCandidate(std::string_view text, int selStart, int selEnd, char ch);
