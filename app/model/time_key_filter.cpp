/*
 * Filters keystrokes into a time field: it builds the text the key would produce and checks that
 * text's length and separators.
 */
#include "model/time_key_filter.h"

#include "model/typed_key.h"

#include <algorithm>

namespace {

constexpr std::size_t TIME_FIELD_CHARS = 6;

}  // namespace

bool acceptTimeKey(std::string_view text, int selStart, int selEnd, unsigned int ch) {
    if (ch == BACKSPACE_KEY)
        return true;
    const bool digit = ch >= '0' && ch <= '9';
    if (!digit && ch != '.' && ch != ':')
        return false;
    const std::string candidate = keyCandidate(text, selStart, selEnd, static_cast<char>(ch));
    // Checking the resulting text lets a separator replace a separator: "1.30" with the point
    // selected and ':' typed gives "1:30", which has one separator.
    const auto points = std::count(candidate.begin(), candidate.end(), '.');
    const auto colons = std::count(candidate.begin(), candidate.end(), ':');
    return candidate.size() <= TIME_FIELD_CHARS && points + colons <= 1;
}
