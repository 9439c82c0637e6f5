// A fresh folder that is the working directory for one test.
#pragma once

#include <filesystem>
#include <string>

class ScratchWorkingDirectory {
public:
    ScratchWorkingDirectory();
    ~ScratchWorkingDirectory();
    ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
    ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The full path of a file in the folder, as a file dialog would give it.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

std::string fileBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
