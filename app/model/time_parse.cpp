#include "model/time_value.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The integer arithmetic is 32-bit and wraps: a "-5" read through %u is the
// unsigned image of -5, and adding it must give the signed difference.
int32_t wrapped(uint32_t value) {
    return static_cast<int32_t>(value);
}

// Minutes with a fraction, read in single precision so that 1.175 stays below
// the half second (70, not 71); halves round up by truncating value + 0.5.
int32_t fractionalMinutes(const std::string& text) {
    float minutes = 0.0f;
    if (std::sscanf(text.c_str(), "%f", &minutes) != 1)
        return TIME_INVALID;
    const double seconds = static_cast<double>(minutes) * 60.0 + 0.5;
    if (!(seconds > -2147483649.0 && seconds < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(seconds);
}

}  // namespace

int32_t parseTime(std::string_view view) {
    const std::string text(view.substr(0, view.find('\0')));
    unsigned int a = 0;
    unsigned int b = 0;
    char separator = 0;
    const int n = std::sscanf(text.c_str(), "%u%c%u", &a, &separator, &b);
    switch (n) {
    case 1:
        return wrapped(a);
    case 2:
        if (separator == '.' || separator == ':')
            return wrapped(a * 60u);
        return TIME_INVALID;
    case 3:
        if (separator == '.')
            return fractionalMinutes(text);
        if (separator == ':')
            return wrapped(a * 60u + b);
        return TIME_INVALID;
    case 0:
        if (std::sscanf(text.c_str(), "%c%u", &separator, &b) != 2)
            return TIME_INVALID;
        if (separator == '.')
            return fractionalMinutes("0" + text);
        if (separator == ':')
            return wrapped(b);
        return TIME_INVALID;
    default:
        return TIME_INVALID;
    }
}
