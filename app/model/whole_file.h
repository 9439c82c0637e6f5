// Reading and replacing a whole file, the model's only contact with the
// operating system. Files are read and written as bytes, never translated.
#pragma once

#include <string>
#include <string_view>

enum class WholeFileRead { Read, NotFound, Failed };

// NotFound when the file or its folder does not exist; Failed when it exists
// but cannot be opened or read in full (a folder, a locked file, an I/O
// error), with contents left empty.
WholeFileRead readWholeFile(const std::string& path, std::string& contents);

// Writes contents to a new file beside path and puts it in place of path only
// after every byte is on disk, so a failed write leaves an existing file as
// it was. False when anything fails; the new file is then removed.
bool replaceWholeFile(const std::string& path, std::string_view contents);
