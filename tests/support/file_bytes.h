// Whole-file helpers that bypass the code under test.
#pragma once

#include <string>

std::string fileBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
