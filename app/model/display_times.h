// The five times as the user sees and types them. A Count Up table shows
// elapsed times; a Count Down table shows Green and Yellow as the time left
// when the phase begins and Over and Stop as durations after the total.
#pragma once

#include "model/time_program.h"
#include "model/time_table.h"

#include <cstdint>

struct DisplayTimes {
    int32_t green;   // "Green"
    int32_t yellow;  // "Yellow"
    int32_t total;   // "Total/Red"
    int32_t over;    // "Over"
    int32_t stop;    // "Stop"
};

DisplayTimes toDisplayTimes(const TimeProgram& program, TableKind kind);

// Sets the five stored times of program from the displayed ones; the name
// and manualName are left alone. Values are truncated to the record's 16 bits.
void fromDisplayTimes(const DisplayTimes& times, TableKind kind, TimeProgram& program);
