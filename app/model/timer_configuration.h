// The one configuration the program edits: both tables and whether they
// differ from the file last written or read.
#pragma once

#include "model/time_table.h"

struct TimerConfiguration {
    std::array<TimeTable, TABLE_KINDS> tables{};  // indexed by TableKind
    bool tablesChanged = false;
};

TimeTable& tableOf(TimerConfiguration& config, TableKind kind);
const TimeTable& tableOf(const TimerConfiguration& config, TableKind kind);
