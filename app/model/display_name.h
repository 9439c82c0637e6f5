// A program name in the device's 5-position display form, and the text form.
#pragma once

#include "model/display_charset.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One byte per position, left to right: display code in bits 0-6, COLON_BIT
// when a colon is lit after the position.
using DisplayName = std::array<uint8_t, DISPLAY_POSITIONS>;

struct EncodedName {
    DisplayName positions;
    // Whether the device shows the whole text: every character found a
    // position and colons sit only after the first or second position.
    bool translatable;
};

// Letters the device lacks show as blanks and still count as translatable;
// lower case a .. f shows as upper case.
EncodedName encodeName(std::string_view text);

// Up to 10 characters: each position's symbol, followed by ':' when its colon
// is lit. Trailing blanks are kept.
std::string decodeName(const DisplayName& name);
