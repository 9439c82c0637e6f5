// A configuration as the text of a configuration file, in memory. The file
// functions (configuration_file.h) read and write exactly this text.
#pragma once

#include "model/timer_configuration.h"

#include <string>
#include <string_view>

// The 132 lines of a file: two comment lines, a heading, 64 Count Up records,
// a heading and 64 Count Down records, every slot written, each line ending
// in " \r\n".
std::string formatConfigurationText(const TimerConfiguration& config);

// Stores the record lines of data into the tables: every line that is not a
// comment is a record, the first 64 go to Count Up slots 0 .. 63, the next 64
// to Count Down, the rest are ignored. Slots without a record line keep what
// they hold. Any bytes are safe; a NUL ends a line like a line feed.
void storeRecordLines(std::string_view data, TimerConfiguration& config);

// True when every named program of both tables can be shown by the device.
bool allNamesTranslatable(const TimerConfiguration& config);
