/*
 * Looks up one string value; a key the block lacks gives an empty string.
 */
#include "ui/framework/version_block.h"

namespace ui {

std::string VersionBlock::value(const std::string& key) const {
    auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

}  // namespace ui
