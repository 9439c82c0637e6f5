// How a program name stands in a configuration file line.
#pragma once

#include <string>
#include <string_view>

// Whether a name written to a configuration file reads back unchanged. A
// name that begins with ';' would read back as a comment, and a line feed or
// NUL would end the line early; every other character, the comma and the
// double quote included, survives (see nameFieldText).
bool canStoreName(std::string_view name);

// The name as the first field of a record line: as it stands, so that
// ordinary files keep their familiar form, or enclosed in double quotes (its
// own double quotes doubled) when it holds a comma or a double quote.
std::string nameFieldText(std::string_view name);
