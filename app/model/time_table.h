// A table of time programs and the two kinds of table the device keeps.
#pragma once

#include "model/time_program.h"

#include <array>

constexpr int TABLE_SLOTS = 64;

// Slot order is program order: list rows, file lines and device slots alike.
// The number of programs is derived from the slots; there is no count.
using TimeTable = std::array<TimeProgram, TABLE_SLOTS>;

// The value doubles as the tab index and as the order of the tables in a file.
enum class TableKind : int { CountUp = 0, CountDown = 1 };

constexpr int TABLE_KINDS = 2;
