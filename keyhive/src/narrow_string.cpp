#include "narrow_string.h"

#include <algorithm>
#include <memory>
#include <new>

namespace keyhive {

namespace {

// Far beyond any device string (USB descriptors hold at most 126 units), and
// keeps 2 * n from wrapping in 32 bits.
constexpr uint32_t MAX_STRING_UNITS = 32768;

}  // namespace

int fetchNarrowString(WideStringSource source, KhHandle device, uint32_t index, char* buffer, uint32_t bufferChars) {
    if (buffer == nullptr && bufferChars != 0) return 0;
    const uint32_t units = std::min(bufferChars, MAX_STRING_UNITS);
    std::unique_ptr<KhChar16[]> wide(new (std::nothrow) KhChar16[units + 1]());
    if (!wide) return 0;
    if (!source(device, index, wide.get(), units * 2)) return 0;

    uint32_t length = 0;  // bytes to write, terminator included
    while (length < units) {
        const KhChar16 unit = wide[length++];
        if (unit > 0xFF) return 0;
        if (unit == 0) break;
    }
    for (uint32_t i = 0; i < length; ++i) buffer[i] = static_cast<char>(wide[i]);
    return 1;
}

}  // namespace keyhive
