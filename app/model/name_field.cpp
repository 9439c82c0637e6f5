/*
 * Decides whether a name survives a configuration file line, and quotes it CSV-style when a comma
 * or double quote would otherwise split or misread the field.
 */
#include "model/name_field.h"

bool canStoreName(std::string_view name) {
    if (!name.empty() && name.front() == ';')
        return false;
    return name.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos;
}

std::string nameFieldText(std::string_view name) {
    if (name.find_first_of(",\"") == std::string_view::npos)
        return std::string(name);
    std::string field = "\"";
    for (const char ch : name) {
        if (ch == '"')
            field += '"';
        field += ch;
    }
    field += '"';
    return field;
}
