// Any bytes as a configuration file: the reader must neither fault nor lose
// a name it accepted when the tables are written and read again.
#include "model/configuration_file.h"
#include "model/configuration_text.h"
#include "model/name_field.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TimerConfiguration config;
    const ReadOutcome outcome =
        acceptConfigurationText(config, std::string_view(reinterpret_cast<const char*>(data), size));
    if (outcome != ReadOutcome::Accepted && outcome != ReadOutcome::RejectedName)
        std::abort();
    for (const TimeTable& table : config.tables)
        for (const TimeProgram& program : table)
            if (!canStoreName(nameOf(program)))
                std::abort();
    TimerConfiguration again;
    storeRecordLines(formatConfigurationText(config), again);
    if (again.tables != config.tables)
        std::abort();
    return 0;
}
