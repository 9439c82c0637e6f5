/*
 * Builds the About text from two version blocks: the running program's, and that of the library
 * found on the search path. A missing path or an unreadable block leaves its values empty.
 */
#include "ui/about_text.h"

#include <optional>

#include "ui/framework/backend.h"

namespace {

std::string valueOf(const ui::VersionBlock* block, const char* key) {
    return block ? block->value(key) : std::string();
}

std::optional<ui::VersionBlock> blockAt(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    return ui::backend().readVersionBlock(*path);
}

}  // namespace

std::string composeAboutText(const ui::VersionBlock* program, const ui::VersionBlock* library) {
    std::string text;
    // Each missing value is just an empty string, so the lines and their separators stay the same
    // whatever was read.
    text += valueOf(program, "ProductName") + " v" + valueOf(program, "ProductVersion") + "\n";
    text += "\nKEYHIVE Library v" + valueOf(library, "FileVersion");
    text += "\n\n" + valueOf(program, "CompanyName") + "\n" + valueOf(program, "LegalCopyright");
    return text;
}

std::string readAboutText() {
    ui::Backend& backend = ui::backend();
    const std::optional<ui::VersionBlock> program = blockAt(backend.programFilePath());
    const std::optional<ui::VersionBlock> library = blockAt(backend.searchPath(LIBRARY_FILE_NAME));
    // The pointers refer to the optionals above and are valid only during this call.
    return composeAboutText(program ? &*program : nullptr, library ? &*library : nullptr);
}
