// The five time fields in which a program's times are entered: their order,
// their headings and the names that messages give them. The order depends on
// the table: Count Up lists the times as they pass, Count Down starts with
// the total it counts down from.
#pragma once

#include "model/display_times.h"
#include "model/time_table.h"

#include <array>
#include <cstdint>

constexpr int PROGRAM_FIELDS = 5;

// Seconds in field order, TIME_INVALID for an empty or unreadable field.
using FieldTimes = std::array<int32_t, PROGRAM_FIELDS>;

FieldTimes fieldTimesOf(const DisplayTimes& times, TableKind kind);
DisplayTimes displayTimesOf(const FieldTimes& times, TableKind kind);

// "Green", "Yellow", "Total/Red", "Over" or "Stop" for field 0 .. 4.
const char* fieldHeading(TableKind kind, int field);

// The heading as messages name it: "Green Time", "Total/Red Time", ...
const char* fieldMessageName(TableKind kind, int field);
