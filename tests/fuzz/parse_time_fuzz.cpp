// Any text typed or pasted into a time field, and the names made from it.
#include "model/automatic_name.h"
#include "model/display_name.h"
#include "model/time_field_exchange.h"
#include "model/time_format.h"
#include "model/time_key_filter.h"
#include "model/time_value.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t seconds = parseTime(text);
    // Every time from 0 upward reads back from the text a field shows for it.
    if (seconds >= 0 && parseTime(formatEditTime(seconds)) != seconds)
        std::abort();
    formatListTime(seconds);
    timeFieldValueToSave(text);
    timeFieldTextToLoad(seconds, text);
    if (size > 0)
        acceptTimeKey(text.substr(1), static_cast<int>(data[0] % 9) - 1, static_cast<int>(data[0] / 16) - 1,
                      data[0]);

    const std::size_t half = size / 2;
    for (const TableKind kind : {TableKind::CountUp, TableKind::CountDown}) {
        const std::string name = makeAutomaticName(kind, text.substr(0, half), text.substr(half));
        if (name.size() > 6 || !encodeName(name).translatable)
            std::abort();
    }
    return 0;
}
