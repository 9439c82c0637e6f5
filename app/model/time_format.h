// Times as shown: in a dialog's time field and in the list's time columns.
//
// Both forms are minutes without leading zeros, a colon and two-digit
// seconds (0:00, 1:05, 99:59, 100:00). A negative time, which only an
// inconsistent stored program can produce (a Count Down program whose green
// point lies after its total, say), is shown as a minus sign followed by the
// form of its magnitude: -30 is "-0:30" and -95 is "-1:35". The exception is
// formatEditTime(TIME_INVALID), the empty text of a blank field.
#pragma once

#include <cstdint>
#include <string>

std::string formatEditTime(int32_t seconds);
std::string formatListTime(int32_t seconds);
