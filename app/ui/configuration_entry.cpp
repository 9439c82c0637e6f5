/*
 * Turns a configuration file name into its list entry: "C:report.v2.cfg" becomes "report".
 */
#include "ui/configuration_entry.h"

std::string configurationEntryName(const std::string& fileName) {
    std::string name = fileName;
    const auto colon = name.find(':');
    if (colon != std::string::npos) name.erase(0, colon + 1);
    const auto dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}
