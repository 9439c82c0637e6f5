/*
 * Formats seconds as minutes and two-digit seconds, with a leading minus for negative values. The
 * edit form shows TIME_INVALID as an empty field; the list form formats every value.
 */
#include "model/time_format.h"

#include "model/time_value.h"

#include <cstdio>

namespace {

std::string minutesAndSeconds(int32_t seconds) {
    // Widened so that the magnitude of INT32_MIN is representable.
    const long long value = seconds;
    // Example: -75 gives "-1:15".
    const long long magnitude = value < 0 ? -value : value;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld:%02lld", value < 0 ? "-" : "", magnitude / 60,
                  magnitude % 60);
    return text;
}

}  // namespace

std::string formatEditTime(int32_t seconds) {
    if (seconds == TIME_INVALID)
        return std::string();
    return minutesAndSeconds(seconds);
}

std::string formatListTime(int32_t seconds) {
    return minutesAndSeconds(seconds);
}
