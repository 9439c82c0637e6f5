/*
 * A key passes when it is backspace, or when it is a name character and the text it produces from
 * the current selection still fits within PROGRAM_NAME_CHARS.
 */
#include "model/name_key_filter.h"

#include "model/typed_key.h"
#include "model/time_program.h"

namespace {

bool isNameKey(unsigned int ch) {
    return ch == ' ' || ch == '-' || ch == ':' || ch == '_' || (ch >= '0' && ch <= '9') ||
           (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

}  // namespace

bool acceptNameKey(std::string_view text, int selStart, int selEnd, unsigned int ch) {
    if (ch == BACKSPACE_KEY)
        return true;
    if (!isNameKey(ch))
        return false;
    return keyCandidate(text, selStart, selEnd, static_cast<char>(ch)).size() <=
           static_cast<std::size_t>(PROGRAM_NAME_CHARS);
}
