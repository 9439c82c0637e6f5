/*
 * Lists matching names in the working directory with opendir, readdir and fnmatch. A directory
 * that cannot be opened gives an empty list.
 */
#include "ui/framework/directory_listing.h"

#include <dirent.h>
#include <fnmatch.h>

namespace ui {

std::vector<std::string> listWorkingDirectory(const std::string& pattern) {
    std::vector<std::string> names;
    DIR* dir = opendir(".");
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // With no flags, a wildcard may also match a leading dot, so "*.cfg" also finds ".cfg".
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0) names.push_back(name);
    }
    closedir(dir);
    return names;
}

}  // namespace ui
