// The names of the entries of the working directory that match a pattern
// such as "*.cfg", in the order the system gives them; "." and ".." never.
#pragma once

#include <string>
#include <vector>

namespace ui {

std::vector<std::string> listWorkingDirectory(const std::string& pattern);

}  // namespace ui
