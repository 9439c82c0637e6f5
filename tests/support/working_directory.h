// A fresh folder that is the working directory for one test.
#pragma once

#include <filesystem>
#include <string>

#include "temporary_directory.h"

class ScratchWorkingDirectory {
public:
    ScratchWorkingDirectory();
    ~ScratchWorkingDirectory();
    ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
    ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    // The full path of a file in the folder, as a file dialog would give it.
    std::string file(const std::string& name) const { return folder_.file(name); }

private:
    // Declared first: taken before the folder exists, and the folder is
    // removed only after the destructor has left it.
    std::filesystem::path previous_;
    TemporaryDirectory folder_;
};
