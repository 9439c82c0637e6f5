/*
 * Checks the combo entry made from a file name: the part after the first colon, up to the first
 * dot, or the whole name when it has no dot.
 */
#include <gtest/gtest.h>

#include "ui/configuration_entry.h"

namespace {

TEST(ConfigurationEntry, KeepsTheNameBetweenTheFirstColonAndTheFirstDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.cfg", "a"},         {"my.old.cfg", "my"}, {"x:y.cfg", "y"},
        {"a:b:c.d.cfg", "b:c"}, {".cfg", ""},         {"noext", "noext"},
    };
    for (const auto& c : cases) EXPECT_EQ(configurationEntryName(c.first), c.second) << c.first;
}

}  // namespace
