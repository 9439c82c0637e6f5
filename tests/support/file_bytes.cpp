/*
 * Reads a whole file, or replaces one, in binary mode, so the bytes pass through exactly as stored
 * and no line endings change.
 */
#include "file_bytes.h"

#include <fstream>
#include <sstream>

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
