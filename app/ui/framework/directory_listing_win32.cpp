/*
 * Lists matching names with FindFirstFileA and FindNextFileA, which apply the pattern themselves.
 * When the first search fails, including when nothing matches, the list is empty.
 */
#include "ui/framework/directory_listing.h"

#include <windows.h>

namespace ui {

std::vector<std::string> listWorkingDirectory(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        // The dot entries can match patterns such as "*", so they are dropped here.
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

}  // namespace ui
