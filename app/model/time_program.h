// One timed program of the device: a short name and five points in time.
#pragma once

#include <cstdint>
#include <string_view>

// All five times are seconds from the start of the run; how they are shown
// depends on the table that holds the program (see display_times.h).
struct TimeProgram {
    char name[8];          // at most 7 characters, always NUL-terminated
    int8_t manualName;     // 1 when the user typed the name, 0 when it was generated
    int16_t startTime;     // green point
    int16_t sumUpTime;     // yellow point
    int16_t stopTime;      // total/red point
    int16_t blinkTime;     // over point
    int16_t haltTime;      // stop point
};

constexpr int PROGRAM_NAME_CHARS = 7;

// The empty record: every field zero. A slot holding it is free.
constexpr TimeProgram EMPTY_PROGRAM{};

// A slot is empty when its name is empty; the times are not looked at.
bool isEmptySlot(const TimeProgram& program);

// Stores the first PROGRAM_NAME_CHARS characters of text (fewer if it holds a
// NUL) and zeroes the rest of the field, so equal names compare equal bytewise.
void storeName(TimeProgram& program, std::string_view text);

// The name's text: up to the terminator, and never more than
// PROGRAM_NAME_CHARS characters even in a record that lacks the terminator.
std::string_view nameOf(const TimeProgram& program);

// Names compare as the text up to the terminator; what lies behind it is not
// part of the program and is never written anywhere.
bool operator==(const TimeProgram& a, const TimeProgram& b);
bool operator!=(const TimeProgram& a, const TimeProgram& b);
