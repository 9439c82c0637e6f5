/*
 * Moves configuration text between a file and the tables. Writing formats the tables and replaces
 * the whole file. Reading loads the bytes, stores the record lines and then checks every name.
 * tablesChanged is cleared only after a file is written or a read is accepted.
 */
#include "model/configuration_file.h"

#include "model/configuration_text.h"
#include "model/table_operations.h"
#include "model/whole_file.h"

namespace {

// A name the device cannot show empties both tables, because the records were already stored slot
// by slot before this check runs.
ReadOutcome checkNames(TimerConfiguration& config, ReadOutcome whenAccepted) {
    if (!allNamesTranslatable(config)) {
        clearTable(config, TableKind::CountUp);
        clearTable(config, TableKind::CountDown);
        return ReadOutcome::RejectedName;
    }
    config.tablesChanged = false;
    return whenAccepted;
}

}  // namespace

WriteOutcome writeConfigurationFile(TimerConfiguration& config, const std::string& path) {
    if (!replaceWholeFile(path, formatConfigurationText(config)))
        return WriteOutcome::NotWritten;
    config.tablesChanged = false;
    return WriteOutcome::Written;
}

ReadOutcome acceptConfigurationText(TimerConfiguration& config, std::string_view data) {
    storeRecordLines(data, config);
    return checkNames(config, ReadOutcome::Accepted);
}

ReadOutcome readConfigurationFile(TimerConfiguration& config, const std::string& path) {
    std::string data;
    switch (readWholeFile(path, data)) {
    case WholeFileRead::Read:
        return acceptConfigurationText(config, data);
    case WholeFileRead::NotFound:
        return checkNames(config, ReadOutcome::NotFound);
    case WholeFileRead::Failed:
        break;
    }
    return ReadOutcome::Unreadable;
}
