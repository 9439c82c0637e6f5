// Times as text: the one parser for what users type into time fields.
#pragma once

#include <cstdint>
#include <string_view>

// Result for text that is not a time, and the value of an empty time field.
constexpr int32_t TIME_INVALID = -1;

// 99:59, the largest time a user may enter (0 is allowed too).
constexpr int32_t MAX_TIME_SECONDS = 5999;

// Reads 90, +90, 1:30, 1:, 1., 1.5, :45 or .5 as seconds, with the scan rules
// of the C library's sscanf ("%u%c%u", then "%f" for a fraction of minutes),
// so text pasted into a field behaves as it always has: 1:75 is 135, 1:-5 is
// 55 and -5 comes back negative. Callers reject every result outside
// 0 .. MAX_TIME_SECONDS. A fraction whose seconds do not fit 32 bits gives
// INT32_MIN, which callers reject like any negative value.
int32_t parseTime(std::string_view text);
