// The string values of a file's version resource.
#pragma once

#include <map>
#include <string>

namespace ui {

struct VersionBlock {
    std::map<std::string, std::string> values;  // "ProductName" -> "..."

    // Empty for a key the block does not hold.
    std::string value(const std::string& key) const;
};

}  // namespace ui
