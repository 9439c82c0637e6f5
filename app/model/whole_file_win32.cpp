/*
 * Reads and replaces whole files through the Win32 API. Reading sizes the string from the file
 * size and fills it in chunks; any failed or empty read clears it. Replacing writes a fresh
 * sibling named path.N.tmp, flushes and closes it, and only then moves it over path. On any
 * failure it deletes that file.
 */
#include "model/whole_file.h"

#include <windows.h>

#include <exception>

namespace {

// Temporary names are tried in turn so that a leftover from an interrupted
// save never blocks the next one.
constexpr int TEMPORARY_NAME_TRIES = 100;

// ReadFile and WriteFile move at most a DWORD at a time.
constexpr DWORD IO_CHUNK = 1u << 20;

bool writeAll(HANDLE file, std::string_view contents) {
    while (!contents.empty()) {
        // Each call moves at most IO_CHUNK bytes: a string of three times 1048576 bytes goes out
        // as three writes.
        const DWORD chunk = contents.size() < IO_CHUNK ? static_cast<DWORD>(contents.size()) : IO_CHUNK;
        DWORD written = 0;
        // A write that reports zero bytes ends the loop as a failure, so the loop cannot spin
        // without progress.
        if (!WriteFile(file, contents.data(), chunk, &written, nullptr) || written == 0)
            return false;
        contents.remove_prefix(written);
    }
    return true;
}

}  // namespace

WholeFileRead readWholeFile(const std::string& path, std::string& contents) {
    contents.clear();
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? WholeFileRead::NotFound
                                                                               : WholeFileRead::Failed;
    }
    LARGE_INTEGER size{};
    // A size the string cannot hold is turned down before resize, so no allocation is tried for
    // it.
    bool complete = GetFileSizeEx(file, &size) != 0 && size.QuadPart >= 0 &&
                    static_cast<unsigned long long>(size.QuadPart) < contents.max_size();
    if (complete) {
        try {
            contents.resize(static_cast<std::size_t>(size.QuadPart));
        } catch (const std::exception&) {  // too large to hold
            complete = false;
        }
    }
    std::size_t got = 0;
    while (complete && got < contents.size()) {
        const std::size_t left = contents.size() - got;
        const DWORD chunk = left < IO_CHUNK ? static_cast<DWORD>(left) : IO_CHUNK;
        DWORD n = 0;
        // A zero-byte read before the expected size is reached also ends the loop, and the whole
        // read then fails.
        if (!ReadFile(file, &contents[got], chunk, &n, nullptr) || n == 0)
            complete = false;
        got += n;
    }
    CloseHandle(file);
    if (!complete) {
        contents.clear();
        return WholeFileRead::Failed;
    }
    return WholeFileRead::Read;
}

bool replaceWholeFile(const std::string& path, std::string_view contents) {
    // A file marked read-only is the user's request not to overwrite it;
    // not every file system refuses the replacing move on its own.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    std::string temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    // A leftover file makes CREATE_NEW fail with ERROR_FILE_EXISTS, and the loop moves on to the
    // next number. Any other error stops at once.
    for (int attempt = 0; attempt < TEMPORARY_NAME_TRIES && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = path + "." + std::to_string(attempt) + ".tmp";
        file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The flush comes before the move, and the handle is closed whether or not writing succeeded.
    // A failed close also fails the save, and the temporary file can then be deleted.
    bool ok = writeAll(file, contents) && FlushFileBuffers(file) != 0;
    ok = CloseHandle(file) != 0 && ok;
    ok = ok && MoveFileExA(temporary.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileA(temporary.c_str());
    return ok;
}
