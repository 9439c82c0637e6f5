/*
 * Moves the process's working directory into a fresh temporary folder for a test's lifetime, then
 * restores the previous directory afterwards.
 */
#include "working_directory.h"

#include <system_error>

ScratchWorkingDirectory::ScratchWorkingDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.path());
}

ScratchWorkingDirectory::~ScratchWorkingDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}
