// The check a program's times and name must pass before it is stored.
#pragma once

#include "model/program_fields.h"

#include <string>
#include <string_view>

inline constexpr const char* NAME_EMPTY_MESSAGE = "Invalid input! Program name may not be empty!";
inline constexpr const char* NAME_UNTRANSLATABLE_MESSAGE =
    "Invalid input! Program name could not be translated to Ticora.";

struct ProgramInputCheck {
    bool passed;
    std::string message;  // the one message to show when the check failed
};

// Exactly one message, by precedence: an empty name; a name the device
// cannot show or a configuration file cannot store; the first field outside
// 0 .. 99:59; the first pair of fields out of order. Count Up times must not
// decrease from field to field; Count Down needs total <= green <= yellow
// (as remaining times) and over <= stop.
ProgramInputCheck validateProgramInput(TableKind kind, const FieldTimes& times, std::string_view name);
