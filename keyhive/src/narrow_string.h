#pragma once

#include <cstdint>

#include "keyhive.h"

namespace keyhive {

// Fetches a UTF-16 string into room for `bufferBytes` bytes.
using WideStringSource = bool (*)(KhHandle device, uint32_t index, KhChar16* buffer, uint32_t bufferBytes);

// The 8-bit form of a UTF-16 string: each unit up to 0xFF becomes the byte of
// the same value, and at most `bufferChars` bytes are written, so a string
// that fills the buffer exactly has no terminator. A unit above 0xFF fails
// the whole call, and then nothing is written.
int fetchNarrowString(WideStringSource source, KhHandle device, uint32_t index, char* buffer, uint32_t bufferChars);

}  // namespace keyhive
