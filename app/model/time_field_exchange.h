// The data exchange of a dialog's time field, without the window: which text
// to show when the dialog opens, and which value the text stands for when
// the dialog is confirmed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr const char* INVALID_TIME_MESSAGE = "Please Enter a valid time";

// The text to write into the field for value (empty for TIME_INVALID), or
// nothing when the field already shows it, so an unchanged field keeps its
// caret and selection.
std::optional<std::string> timeFieldTextToLoad(int32_t value, std::string_view currentText);

struct TimeFieldValue {
    bool accepted;  // false: show INVALID_TIME_MESSAGE, keep the dialog open
    int32_t value;  // TIME_INVALID for an empty field
};

TimeFieldValue timeFieldValueToSave(std::string_view fieldText);
