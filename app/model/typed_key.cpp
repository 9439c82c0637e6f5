/*
 * Builds the text an edit field would hold after one typed character replaces its selection.
 */
#include "model/typed_key.h"

#include <algorithm>

std::string keyCandidate(std::string_view text, int selStart, int selEnd, char ch) {
    const auto clamp = [&](int position) {
        return static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(text.size())));
    };
    // Both ends are clamped before ordering: a selection reported as 5..2 in "1:30" becomes 2..4,
    // which gives "1:" followed by ch.
    const std::size_t from = std::min(clamp(selStart), clamp(selEnd));
    const std::size_t to = std::max(clamp(selStart), clamp(selEnd));
    std::string candidate(text.substr(0, from));
    candidate += ch;
    candidate += text.substr(to);
    return candidate;
}
