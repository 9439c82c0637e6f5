/*
 * Builds the whole configuration file text in memory. It starts with two header comment lines.
 * Then, for each table kind, it adds a section heading followed by one record line per slot, so
 * empty slots are written as well.
 */
#include "model/configuration_text.h"

#include "model/name_field.h"

#include <cstdio>

namespace {

const char* const HEADER_LINES[] = {
    ";Brevik Ticora Configuration file.  Do not modify! \r\n",
    ";This file contains configuration data in the following format: program name, manual "
    "name edited flag, start time, sumup time, stop time, blink time, halt time.  All times are "
    "in total number of seconds. \r\n",
};

const char* const SECTION_LINES[TABLE_KINDS] = {
    ";-----------------Count Up Programs--------------------------------- \r\n",
    ";-----------------Count Down Programs--------------------------------- \r\n",
};

void appendRecord(std::string& text, const TimeProgram& p) {
    text += nameFieldText(nameOf(p));
    // 96 bytes hold the comma, six values even at the widest int, five commas, the " \r\n" ending
    // and the terminator.
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, ",%d,%d,%d,%d,%d,%d \r\n", p.manualName, p.startTime,
                  p.sumUpTime, p.stopTime, p.blinkTime, p.haltTime);
    text += numbers;
}

}  // namespace

std::string formatConfigurationText(const TimerConfiguration& config) {
    std::string text;
    for (const char* line : HEADER_LINES)
        text += line;
    for (int kind = 0; kind < TABLE_KINDS; ++kind) {
        text += SECTION_LINES[kind];
        for (const TimeProgram& program : config.tables[kind])
            appendRecord(text, program);
    }
    return text;
}
