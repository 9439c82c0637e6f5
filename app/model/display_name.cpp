/*
 * Converts between a name's text and its five display positions. encodeName puts each character in
 * the next position and folds each colon into the COLON_BIT of the position before it. decodeName
 * writes each position's symbol, followed by ':' when its colon is lit.
 */
#include "model/display_name.h"

EncodedName encodeName(std::string_view text) {
    EncodedName result;
    result.positions.fill(BLANK_CODE);
    DisplayName& pos = result.positions;
    int next = 0;
    bool allTaken = true;
    for (const char ch : text) {
        if (ch == ':') {
            if (next == 0) {
                // A leading colon lights the colon of a blank first position.
                pos[0] |= COLON_BIT;
                next = 1;
                continue;
            }
            // Example: in "1::", the first colon lights position 0 after the '1', and the second
            // colon lights a blank position 1.
            if (pos[next - 1] & COLON_BIT) {
                // A second colon in a row needs a further, blank position.
                if (next < DISPLAY_POSITIONS)
                    pos[next] |= COLON_BIT;
                ++next;
            } else {
                pos[next - 1] |= COLON_BIT;
            }
            if (next >= DISPLAY_POSITIONS) {
                allTaken = false;
                break;
            }
            continue;
        }
        if (next >= DISPLAY_POSITIONS) {
            allTaken = false;
            break;
        }
        const auto code = static_cast<unsigned char>(ch);
        pos[next] = code < 128 ? charToDisplayCode[code] : BLANK_CODE;
        ++next;
    }
    // A colon lit after position 2 or later makes the name untranslatable, even when every
    // character found a position.
    bool colonsPlaced = true;
    for (int i = 2; i < DISPLAY_POSITIONS; ++i)
        if (pos[i] & COLON_BIT)
            colonsPlaced = false;
    result.translatable = allTaken && colonsPlaced;
    return result;
}

std::string decodeName(const DisplayName& name) {
    std::string text;
    for (const uint8_t byte : name) {
        const int code = byte & DISPLAY_CODE_MASK;
        text += code < DISPLAY_CODES ? displayCodeToChar[code] : ' ';
        if (byte & COLON_BIT)
            text += ':';
    }
    return text;
}
