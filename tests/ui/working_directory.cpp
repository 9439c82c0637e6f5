/*
 * ScratchWorkingDirectory makes a new, randomly named folder under the system temp directory and
 * switches the process into it for its lifetime. Its destructor switches back and deletes the
 * folder with everything a test left in it. fileBytes and writeBytes read and write whole files as
 * raw bytes, relative to whatever directory is current.
 */
#include "working_directory.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

ScratchWorkingDirectory::ScratchWorkingDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, so a collision just draws
    // another number, up to 100 tries.
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const auto candidate = base / ("ticora-ui-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("no scratch directory");
    std::filesystem::current_path(path_);
}

// The error_code overloads keep the destructor from throwing. Leaving the folder first lets it be
// removed.
ScratchWorkingDirectory::~ScratchWorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

// A missing or unreadable file yields an empty string, the same as an empty file.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Truncates any existing content; binary mode writes the bytes without newline translation.
void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
