// What a file-open or file-save dialog is asked to show.
#pragma once

#include <string>

namespace ui {

struct FileDialogRequest {
    bool save = false;
    std::string filter;            // "Text (*.x)|*.x||" pairs, as written in the program
    std::string defaultExtension;  // without the dot, empty for none
    std::string initialName;
    bool confirmOverwrite = false;
};

}  // namespace ui
