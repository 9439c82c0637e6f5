/*
 * Tests how a program name is shown on the five-position display. encodeName maps typed text to
 * five display codes: it folds a–f to upper case, turns anything off the character set into a
 * blank, puts each ':' on a position as a colon bit and reports whether the text fitted.
 * decodeName turns positions back into text. acceptNameKey filters keystrokes in the name field,
 * and makeAutomaticName builds a name from typed times that must always encode.
 */
#include "model/automatic_name.h"
#include "model/display_name.h"
#include "model/name_key_filter.h"
#include "model/time_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Short aliases keep the expected position arrays readable: C is OR-ed onto a code to set its
// colon, and _ is the blank code.
constexpr uint8_t C = COLON_BIT;
constexpr uint8_t _ = BLANK_CODE;

TEST(DisplayCharset, SymbolsOfAllCodes) {
    // Codes 0 to 15 show the hex digits, the next code a blank, the seven after it ^)}_{(- and the
    // rest blanks again; the string's length must match DISPLAY_CODES.
    const std::string symbols = "0123456789ABCDEF ^)}_{(-        ";
    ASSERT_EQ(symbols.size(), static_cast<std::size_t>(DISPLAY_CODES));
    for (int code = 0; code < DISPLAY_CODES; ++code)
        EXPECT_EQ(displayCodeToChar[code], symbols[code]) << code;
}

TEST(DisplayCharset, CodesOfAllSingleByteCharacters) {
    const std::string shown = "0123456789ABCDEF";
    const std::string symbols = "^)}_{(-";
    for (int ch = 0; ch < 128; ++ch) {
        uint8_t expected = BLANK_CODE;
        // Expected code for each 7-bit character: a–f fold to upper case, hex digits take their
        // value, each of ^)}_{(- takes 0x11 plus its place in that string, and everything else,
        // NUL included, maps to the blank code.
        const int upper = (ch >= 'a' && ch <= 'f') ? ch - 'a' + 'A' : ch;
        if (shown.find(static_cast<char>(upper)) != std::string::npos && ch != 0)
            expected = static_cast<uint8_t>(shown.find(static_cast<char>(upper)));
        else if (symbols.find(static_cast<char>(ch)) != std::string::npos && ch != 0)
            expected = static_cast<uint8_t>(0x11 + symbols.find(static_cast<char>(ch)));
        EXPECT_EQ(charToDisplayCode[ch], expected) << "character " << ch;
    }
}

TEST(EncodeName, PlacesSymbolsAndColons) {
    // A colon joins the position before it, or takes a blank position of its own when it leads or
    // follows another colon. Text is translatable only if it needs at most five positions and its
    // colons fall on the first two. So "1::2" fits, while "12::3" puts a colon on the third
    // position and "123456" needs six; the excess is dropped. Unmapped characters such as "GO"
    // become blanks without making the name untranslatable.
    struct Case {
        std::string text;
        DisplayName positions;
        bool translatable;
    } cases[] = {
        {"", {_, _, _, _, _}, true},
        {"1:30", {1 | C, 3, 0, _, _}, true},
        {"12:30 ", {1, 2 | C, 3, 0, _}, true},
        {"1:2:3", {1 | C, 2 | C, 3, _, _}, true},
        {":12", {_ | C, 1, 2, _, _}, true},
        {"1::2", {1 | C, _ | C, 2, _, _}, true},
        {"::", {_ | C, _ | C, _, _, _}, true},
        {"abc", {0x0A, 0x0B, 0x0C, _, _}, true},
        {"GO", {_, _, _, _, _}, true},
        {"GHIJK", {_, _, _, _, _}, true},
        {"12345", {1, 2, 3, 4, 5}, true},
        {"^)}_{", {0x11, 0x12, 0x13, 0x14, 0x15}, true},
        {"(-", {0x16, 0x17, _, _, _}, true},
        {"30:_45", {3, 0 | C, 0x14, 4, 5}, true},
        {"\xE9" "1", {_, 1, _, _, _}, true},
        {"\r", {_, _, _, _, _}, true},
        {"12::3", {1, 2 | C, _ | C, 3, _}, false},
        {"123456", {1, 2, 3, 4, 5}, false},
        {"123:4", {1, 2, 3 | C, 4, _}, false},
        {"1234:5", {1, 2, 3, 4 | C, 5}, false},
        {"12345:", {1, 2, 3, 4, 5 | C}, false},
        {"1234::", {1, 2, 3, 4 | C, _ | C}, false},
        {"12345::", {1, 2, 3, 4, 5 | C}, false},
        {"1:2:3:4", {1 | C, 2 | C, 3 | C, 4, _}, false},
    };
    for (const Case& c : cases) {
        const EncodedName encoded = encodeName(c.text);
        EXPECT_EQ(encoded.positions, c.positions) << '"' << c.text << '"';
        EXPECT_EQ(encoded.translatable, c.translatable) << '"' << c.text << '"';
    }
}

// Each position shows its symbol followed by ':' when its colon bit is set. Codes past the
// character set show as a blank, and trailing blanks are kept.
TEST(DecodeName, ShowsSymbolsAndColonsKeepingBlanks) {
    struct Case {
        DisplayName positions;
        std::string text;
    } cases[] = {
        {{0x01 | C, 0x03, 0x00, 0x10, 0x10}, "1:30  "},
        {{_, _, _, _, _}, "     "},
        {{0x20, 0x7F, 0xFF, 0x1F, 0x17}, "   : -"},
        {{1 | C, 2 | C, 3 | C, 4 | C, 5 | C}, "1:2:3:4:5:"},
        {{0x0A, 0x0B, 0x11, 0x16, 0x13}, "AB^(}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeName(c.positions), c.text);
}

TEST(DecodeName, TranslatableNamesComeBackInUpperCase) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"1:30", "1:30  "}, {"ab-f", "AB-F "}, {"12:30", "12:30 "}, {":1", " :1   "}};
    for (const auto& c : cases) {
        const EncodedName encoded = encodeName(c.typed);
        ASSERT_TRUE(encoded.translatable) << c.typed;
        EXPECT_EQ(decodeName(encoded.positions), c.shown) << c.typed;
    }
}

// Only characters that can be typed to reach the display pass: space, '-', '_', digits, ':' and
// a–f in either case. ^)}{( appear on the display yet are refused, as are control keys, DEL and
// non-ASCII codes, while BACKSPACE_KEY always passes.
TEST(NameKeyFilter, AcceptsTheTypableSymbolsWithinSevenCharacters) {
    for (const char ch : std::string(" -0123456789:ABCDEFabcdef_"))
        EXPECT_TRUE(acceptNameKey("", 0, 0, static_cast<unsigned char>(ch))) << ch;
    for (const char ch : std::string("GZgz.^)}{(,;\"'!@#*+=/\\|~`<>?[]"))
        EXPECT_FALSE(acceptNameKey("", 0, 0, static_cast<unsigned char>(ch))) << ch;
    for (const unsigned int ch : {0u, 1u, 3u, 9u, 10u, 13u, 22u, 24u, 26u, 27u, 127u, 0xC9u, 0x141u})
        EXPECT_FALSE(acceptNameKey("", 0, 0, ch)) << ch;
    EXPECT_TRUE(acceptNameKey("", 0, 0, BACKSPACE_KEY));
}

// A key is accepted while the text minus the selection plus the new character stays within seven.
// With "1234567" and [2,3] selected, 7 − 1 + 1 = 7 passes. A reversed selection counts the same.
TEST(NameKeyFilter, LengthCountsTheReplacedSelection) {
    struct Case {
        const char* text;
        int selStart;
        int selEnd;
        unsigned int ch;
        bool accepted;
    } cases[] = {
        {"123456", 6, 6, '7', true},
        {"1234567", 7, 7, '8', false},
        {"1234567", 0, 0, 'A', false},
        {"1234567", 3, 3, ':', false},
        {"1234567", 7, 7, 8, true},
        {"1234567", 2, 3, 'A', true},
        {"1234567", 0, 7, 'a', true},
        {"1234567", 7, 6, 'a', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptNameKey(c.text, c.selStart, c.selEnd, c.ch), c.accepted)
            << '"' << c.text << "\" [" << c.selStart << ',' << c.selEnd << "] + " << c.ch;
}

TEST(AutomaticName, MinutesOfTruncatesAndIsZeroBelowAMinute) {
    const struct {
        int32_t seconds;
        int32_t minutes;
    } cases[] = {{-120, 0}, {-1, 0}, {0, 0}, {59, 0}, {60, 1}, {119, 1}, {120, 2}, {5999, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(minutesOf(c.seconds), c.minutes) << c.seconds;
}

// Green and total both under a minute show as seconds joined by ":_"; a total of a minute or more
// shows its minutes after ":-"; when both reach a minute, the two are joined by '-' alone. Green
// is right-aligned in two places. An unparsable total counts as 0, while a bad or negative green,
// a green after the total, or 100:00 gives the empty name.
TEST(AutomaticName, CountUpNamesGreenAndTotal) {
    struct Case {
        const char* green;
        const char* total;
        const char* name;
    } cases[] = {
        {"30", "45", "30:_45"},
        {"5", "7", " 5:_7 "},
        {"5", "45", " 5:_45"},
        {"30", "5", "30:_5 "},
        {"30", "5:00", "30:-5 "},
        {"5", "5:00", " 5:-5 "},
        {"30", "12:00", "30:-12"},
        {"2:00", "10:00", " 2-10"},
        {"2:00", "3:00", " 2-3 "},
        {"12:00", "15:00", "12-15"},
        {"12:00", "9:00", "12-9 "},
        {"0", "0", " 0:_0 "},
        {"99:59", "99:59", "99-99"},
        {"30", "", "30:_0 "},
        {"30", "abc", "30:_0 "},
        {"2:00", "30", ""},      // green after the total
        {"", "45", ""},
        {"abc", "45", ""},
        {"100:00", "100:00", ""},
        {"30", "100:00", ""},
        {"-5", "45", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeAutomaticName(TableKind::CountUp, c.green, c.total), c.name)
            << c.green << " / " << c.total;
}

// Count Down shows its first time as minutes, a colon and two-digit seconds plus a trailing blank;
// unparsable, negative or 100:00 times give a single blank.
TEST(AutomaticName, CountDownNamesTheTotal) {
    struct Case {
        const char* total;
        const char* name;
    } cases[] = {
        {"45", " 0:45 "},  {"5", " 0:05 "},      {"0", " 0:00 "},     {"5:30", " 5:30 "},
        {"1:00", " 1:00 "}, {"9:59", " 9:59 "},  {"10:00", "10:00 "}, {"12:30", "12:30 "},
        {"99:59", "99:59 "}, {"100:00", " "},     {"", " "},           {"abc", " "},
        {"-5", " "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeAutomaticName(TableKind::CountDown, c.total, "1:00"), c.name) << c.total;
        // The third field does not count for Count Down.
        EXPECT_EQ(makeAutomaticName(TableKind::CountDown, c.total, "junk"), c.name) << c.total;
    }
}

// Steps of 37 and 131 seconds sample pairs with green never after the total; every name must fit
// six characters and encode as translatable.
TEST(AutomaticName, EveryGeneratedNameFitsTheDisplay) {
    for (int a = 0; a <= MAX_TIME_SECONDS; a += 37) {
        for (int b = a; b <= MAX_TIME_SECONDS; b += 131) {
            const std::string green = std::to_string(a);
            const std::string total = std::to_string(b);
            for (const TableKind kind : {TableKind::CountUp, TableKind::CountDown}) {
                const std::string name = makeAutomaticName(kind, green, total);
                EXPECT_LE(name.size(), 6u) << green << " / " << total;
                EXPECT_TRUE(encodeName(name).translatable) << '"' << name << '"';
            }
        }
    }
}

}  // namespace
