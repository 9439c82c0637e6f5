// Program names made from a program's times, so that the device shows the
// times themselves (e.g. "30:_45" or "12-15" for Count Up, " 5:30 " for Count
// Down).
#pragma once

#include "model/time_table.h"

#include <cstdint>
#include <string>
#include <string_view>

// Whole minutes of a time; 0 below a minute (negative times included).
int32_t minutesOf(int32_t seconds);

// For Count Up, firstText is the green time and thirdText the total time (an
// empty or unreadable total counts as 0); for Count Down only firstText, the
// total, is used. The numbers are padded with blanks so that the symbols
// fill the five display positions. Times outside 0 .. 99:59 give an empty
// name for Count Up and a single blank for Count Down. Every result is at
// most 6 characters and translatable.
std::string makeAutomaticName(TableKind kind, std::string_view firstText, std::string_view thirdText);
