// The About box's text, from the version resources of the program and of
// the library it finds on the search path.
#pragma once

#include <string>

#include "ui/framework/version_block.h"

inline constexpr const char* LIBRARY_FILE_NAME = "KEYHIVE.DLL";

// An absent block gives empty values.
std::string composeAboutText(const ui::VersionBlock* program, const ui::VersionBlock* library);

// Reads both blocks through the backend and composes the text.
std::string readAboutText();
