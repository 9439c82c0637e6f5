#pragma once

#include <cstdint>

namespace keyhive {

// Sends `length` bytes of `data` with `command` in pieces of at most `piece`
// bytes, each led by the `leadLength` bytes of `lead` and then by its own
// byte count. No data sends nothing. 1 when every piece was handed over, 0
// for missing data, for pieces of no bytes or too long for one command, or
// at the first piece that was not handed over.
int sendCountedPieces(uint8_t command, const uint8_t* lead, uint32_t leadLength, uint32_t piece,
                      const uint8_t* data, uint32_t length);

}  // namespace keyhive
