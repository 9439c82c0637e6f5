// Any text as a program name: its device form, and the text the device form
// shows, which must encode to the same device form again.
#include "model/display_name.h"
#include "model/name_key_filter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const EncodedName encoded = encodeName(text);
    const std::string shown = decodeName(encoded.positions);
    if (shown.size() > 10)
        std::abort();
    if (encoded.translatable) {
        const EncodedName again = encodeName(shown);
        if (!again.translatable || again.positions != encoded.positions)
            std::abort();
    }
    if (size > 0)
        acceptNameKey(text.substr(1), static_cast<int>(data[0] % 11) - 1, static_cast<int>(data[0] / 16) - 1,
                      data[0]);
    return 0;
}
