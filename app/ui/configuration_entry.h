// How a configuration file's name appears in the main window's file list.
#pragma once

#include <string>

// Everything up to and including the first ':' goes, and the rest is cut at
// its first '.': "my.old.cfg" is listed as "my".
std::string configurationEntryName(const std::string& fileName);

inline constexpr const char* CONFIGURATION_EXTENSION = ".cfg";
inline constexpr const char* CONFIGURATION_PATTERN = "*.cfg";
inline constexpr const char* CONFIGURATION_FILTER = "Config Files (*.cfg)|*.cfg||";
