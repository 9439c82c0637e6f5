/*
 * Handles the fixed-size name field of a TimeProgram and compares programs by their name text and
 * their six other fields. Two records that differ only in bytes after the terminator therefore
 * compare equal.
 */
#include "model/time_program.h"

#include <cstring>

bool isEmptySlot(const TimeProgram& program) {
    return program.name[0] == '\0';
}

void storeName(TimeProgram& program, std::string_view text) {
    // Zeroing first leaves every byte after the copied name as NUL. At most seven characters are
    // copied into the eight-byte field, so name[7] always stays a terminator.
    std::memset(program.name, 0, sizeof program.name);
    for (std::size_t i = 0; i < text.size() && i < PROGRAM_NAME_CHARS && text[i] != '\0'; ++i)
        program.name[i] = text[i];
}

std::string_view nameOf(const TimeProgram& program) {
    std::size_t length = 0;
    while (length < PROGRAM_NAME_CHARS && program.name[length] != '\0')
        ++length;
    return std::string_view(program.name, length);
}

bool operator==(const TimeProgram& a, const TimeProgram& b) {
    return nameOf(a) == nameOf(b) && a.manualName == b.manualName &&
           a.startTime == b.startTime && a.sumUpTime == b.sumUpTime && a.stopTime == b.stopTime &&
           a.blinkTime == b.blinkTime && a.haltTime == b.haltTime;
}

bool operator!=(const TimeProgram& a, const TimeProgram& b) {
    return !(a == b);
}
