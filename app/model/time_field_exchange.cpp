/*
 * Turns a time value into field text with formatEditTime, and field text back into seconds with
 * parseTime. An empty field stands for TIME_INVALID and is still accepted.
 */
#include "model/time_field_exchange.h"

#include "model/time_format.h"
#include "model/time_value.h"

std::optional<std::string> timeFieldTextToLoad(int32_t value, std::string_view currentText) {
    std::string text = formatEditTime(value);
    if (text == currentText)
        return std::nullopt;
    return text;
}

TimeFieldValue timeFieldValueToSave(std::string_view fieldText) {
    if (fieldText.empty())
        return {true, TIME_INVALID};
    const int32_t value = parseTime(fieldText);
    if (value == TIME_INVALID)
        return {false, TIME_INVALID};
    return {true, value};
}
