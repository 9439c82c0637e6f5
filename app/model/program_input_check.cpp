/*
 * Checks a program's name and five field times before the program is stored, and gives at most one
 * message. The name is checked first, then each field's range, then the order of the fields.
 * Messages take the per-kind field names from program_fields.
 */
#include "model/program_input_check.h"

#include "model/display_name.h"
#include "model/name_field.h"
#include "model/time_value.h"

#include <cstdio>
#include <optional>

namespace {

// snprintf cuts any message longer than 159 characters; the formats here, with two field names,
// stay well below that.
std::string printed(const char* format, const char* first, const char* second = "") {
    char text[160];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

std::optional<std::string> rangeFailure(TableKind kind, const FieldTimes& times) {
    for (int field = 0; field < PROGRAM_FIELDS; ++field) {
        const int32_t value = times[static_cast<size_t>(field)];
        // Fields are checked in field order, and the first one out of range decides the message.
        if (value > MAX_TIME_SECONDS)
            return printed("%s must be less than 99 minutes and 59 seconds!", fieldMessageName(kind, field));
        if (value < 0)
            return printed("%s must be a valid time in the form MM:SS", fieldMessageName(kind, field));
    }
    return std::nullopt;
}

std::optional<std::string> orderFailure(TableKind kind, const FieldTimes& t) {
    if (kind == TableKind::CountUp) {
        // Each field is compared with the next, so 1:00, 2:00, 2:00, 3:00, 4:00 passes, while any
        // field smaller than the one before it fails.
        for (int field = 0; field + 1 < PROGRAM_FIELDS; ++field) {
            if (t[static_cast<size_t>(field)] > t[static_cast<size_t>(field) + 1])
                return printed("Invalid input!  %s must be less than or equal to %s!",
                               fieldMessageName(kind, field), fieldMessageName(kind, field + 1));
        }
        return std::nullopt;
    }
    // Remaining times must not grow from total to green to yellow: total 10:00, green 8:00 and
    // yellow 2:00 pass.
    const int32_t total = t[0], green = t[1], yellow = t[2], over = t[3], stop = t[4];
    if (total < green)
        return std::string("Invalid input! Green time must be less than Total time!");
    if (green < yellow)
        return std::string("Invalid input! Yellow time must be less than Green time!");
    if (over > stop)
        return std::string("Invalid input! Over time must be less than Stop time!");
    return std::nullopt;
}

}  // namespace

ProgramInputCheck validateProgramInput(TableKind kind, const FieldTimes& times, std::string_view name) {
    if (name.empty())
        return {false, NAME_EMPTY_MESSAGE};
    // A pasted name skips the key filter; one that a file cannot hold would
    // come back from it as a different program, so it is refused here too.
    if (!encodeName(name).translatable || !canStoreName(name))
        return {false, NAME_UNTRANSLATABLE_MESSAGE};
    std::optional<std::string> failure = rangeFailure(kind, times);
    // Order is checked only once every field is within range.
    if (!failure)
        failure = orderFailure(kind, times);
    if (failure)
        return {false, *failure};
    return {true, std::string()};
}
