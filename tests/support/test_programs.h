// Building records for tests in one line.
#pragma once

#include "model/time_program.h"

#include <cstdint>
#include <ostream>
#include <string_view>

// The record starts zeroed, so fields not given stay zero. Times are cast to int16_t and manual to
// int8_t, so callers must keep values within those ranges.
inline TimeProgram program(std::string_view name, int start, int sumUp, int stop, int blink, int halt,
                           int manual = 0) {
    TimeProgram p{};
    storeName(p, name);
    p.manualName = static_cast<int8_t>(manual);
    p.startTime = static_cast<int16_t>(start);
    p.sumUpTime = static_cast<int16_t>(sumUp);
    p.stopTime = static_cast<int16_t>(stop);
    p.blinkTime = static_cast<int16_t>(blink);
    p.haltTime = static_cast<int16_t>(halt);
    return p;
}

// Readable failure messages for records.
inline void PrintTo(const TimeProgram& p, std::ostream* out) {
    *out << '{' << '"' << nameOf(p) << "\"," << int(p.manualName) << ',' << p.startTime << ','
         << p.sumUpTime << ',' << p.stopTime << ',' << p.blinkTime << ',' << p.haltTime << '}';
}
