/*
 * Makes a directory under the system temporary folder named with a random 64-bit number and
 * removes it with its contents on destruction. create_directory returns false when the name
 * exists, so up to 100 names are tried before throwing.
 */
#include "temporary_directory.h"

#include <random>
#include <stdexcept>
#include <system_error>

TemporaryDirectory::TemporaryDirectory() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto candidate = base / ("ticora-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("no temporary directory");
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // A test may have taken its own rights away to see a write fail.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    // The error codes are ignored, so a destructor never throws over cleanup.
    std::filesystem::remove_all(path_, ignored);
}
