// Configuration files: the tables kept as plain single-byte text (*.cfg).
#pragma once

#include "model/timer_configuration.h"

#include <string>
#include <string_view>

inline constexpr const char* DEFAULT_CONFIGURATION_FILE = "default.cfg";
inline constexpr const char* DEFAULT_IMPORT_FILE = "Import.txt";

// The message the main window shows when a file is refused.
inline constexpr const char* FILE_OPEN_FAILED_TEXT =
    "File Open Failed!  Please try a different configuration file.";
inline constexpr const char* FILE_OPEN_FAILED_CAPTION = "File Open Failed";

enum class WriteOutcome {
    Written,     // the file holds the tables; tablesChanged is cleared
    NotWritten,  // nothing was saved, an older file is untouched; tablesChanged is kept
};

enum class ReadOutcome {
    Accepted,      // the tables hold the file; tablesChanged is cleared
    NotFound,      // no such file: the tables stay as the caller left them
                   // (normally empty) and count as accepted; tablesChanged is cleared
    Unreadable,    // the file exists but could not be read: nothing changed
    RejectedName,  // a name the device cannot show: both tables were emptied,
                   // tablesChanged is kept; show FILE_OPEN_FAILED_TEXT
};

WriteOutcome writeConfigurationFile(TimerConfiguration& config,
                                    const std::string& path = DEFAULT_CONFIGURATION_FILE);

// Callers empty both tables first (clearTable); slots without a record line
// in the file keep what they hold.
ReadOutcome readConfigurationFile(TimerConfiguration& config,
                                  const std::string& path = DEFAULT_IMPORT_FILE);

// The part of readConfigurationFile that follows reading the bytes: stores
// the records, checks the names and settles tablesChanged. Returns Accepted
// or RejectedName.
ReadOutcome acceptConfigurationText(TimerConfiguration& config, std::string_view data);
