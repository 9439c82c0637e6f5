#include "model/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary names are tried in turn so that a leftover from an interrupted
// save never blocks the next one.
constexpr int TEMPORARY_NAME_TRIES = 100;

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

WholeFileRead readWholeFile(const std::string& path, std::string& contents) {
    contents.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? WholeFileRead::NotFound : WholeFileRead::Failed;
    struct stat status {};
    bool complete = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (complete) {
        try {
            contents.resize(static_cast<std::size_t>(status.st_size));
        } catch (const std::exception&) {  // too large to hold
            complete = false;
        }
    }
    std::size_t got = 0;
    while (complete && got < contents.size()) {
        const ssize_t n = ::read(fd, &contents[got], contents.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            complete = false;
        else
            got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!complete) {
        contents.clear();
        return WholeFileRead::Failed;
    }
    return WholeFileRead::Read;
}

bool replaceWholeFile(const std::string& path, std::string_view contents) {
    // A file that may not be written is not replaced either, although the
    // folder would allow the replacing rename.
    if (::access(path.c_str(), W_OK) != 0 && errno != ENOENT)
        return false;
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES && fd < 0; ++attempt) {
        temporary = path + "." + std::to_string(attempt) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // A file that is replaced keeps its permissions.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    bool ok = writeAll(fd, contents) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temporary.c_str());
    return ok;
}
