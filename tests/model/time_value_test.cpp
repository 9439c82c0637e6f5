/*
 * Tests parseTime, which reads typed text as seconds or TIME_INVALID, along with the edit and list
 * formatters, the key filter for time fields, and the pair of functions that move a value between
 * a field and its text. A value formatted for display must parse back to itself. Saving treats an
 * empty field as TIME_INVALID rather than refusing it.
 */
#include "model/time_field_exchange.h"
#include "model/time_format.h"
#include "model/time_key_filter.h"
#include "model/time_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int32_t REJECTED = TIME_INVALID;

TEST(ParseTime, ReadsTypedTextAsSeconds) {
    // Leading blanks and one sign are skipped, and minutes end at ':' or '.'. After ':' come
    // seconds of any size, possibly signed, so "1:75" is 135 and "1:-5" is 55. After '.' comes a
    // fraction of a minute, so "1.05" is 63. Text after that second number is ignored.
    struct Case {
        std::string text;
        int32_t seconds;
    } cases[] = {
        {"90", 90},        {" 90", 90},       {"+90", 90},        {"0", 0},
        {"1:30", 90},      {"1:5", 65},       {"1:75", 135},      {"1:30abc", 90},
        {"1:30:45", 90},   {"1:30 ", 90},     {"99:59", 5999},    {"100:00", 6000},
        {"0:5999", 5999},  {"1:", 60},        {"1.", 60},         {"1.5", 90},
        {"1.05", 63},      {"1.175", 70},     {"1.5:30", 90},     {":45", 45},
        {".5", 30},        {"1:-5", 55},      {"-5", -5},         {"\t7", 7},
        {"1:\t30", 90},    {"1.5x", 90},      {":0", 0},          {".25", 15},
        {"0.025", 2},      {".025", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseTime(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(ParseTime, RejectsTextThatIsNoTime) {
    // Text is rejected if it has no digit, has junk before the number, or has anything other than
    // ':' or '.' straight after the first number, a blank included.
    const std::string cases[] = {
        "",    "   ", "90 ", "1-30", "1 30", "abc", ":", ".", "1,5", "x:30",
        "12a", ":x",  "-",   "a1",   "\t",   "9 :", "1;30",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(parseTime(text), REJECTED) << '"' << text << '"';
}

TEST(ParseTime, ArithmeticWrapsInThirtyTwoBits) {
    // 71582789 minutes are 4294967340 seconds, 44 after the wrap.
    EXPECT_EQ(parseTime("71582789:"), 44);
    EXPECT_EQ(parseTime("71582789:4294967295"), 43);
    // A fraction beyond 32 bits comes back negative, never as a valid time.
    EXPECT_LT(parseTime("1.5e30"), 0);
    EXPECT_LT(parseTime("99999999999.5"), 0);
}

TEST(ParseTime, StopsAtAnEmbeddedNul) {
    // An embedded NUL ends the text, so even a blank after it, which would make "90 " fail, is not
    // read.
    EXPECT_EQ(parseTime(std::string("1:30\0" "5", 6)), 90);
    EXPECT_EQ(parseTime(std::string("90\0" " ", 4)), 90);
}

TEST(FormatTime, ShowsMinutesAndTwoDigitSeconds) {
    // Minutes are neither padded nor capped at 99, seconds always have two digits, and the edit
    // and list forms agree.
    struct Case {
        int32_t seconds;
        const char* edit;
        const char* list;
    } cases[] = {
        {0, "0:00", "0:00"},       {5, "0:05", "0:05"},       {45, "0:45", "0:45"},
        {59, "0:59", "0:59"},      {60, "1:00", "1:00"},      {65, "1:05", "1:05"},
        {330, "5:30", "5:30"},     {600, "10:00", "10:00"},   {750, "12:30", "12:30"},
        {5999, "99:59", "99:59"},  {6000, "100:00", "100:00"}, {65535, "1092:15", "1092:15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatEditTime(c.seconds), c.edit) << c.seconds;
        EXPECT_EQ(formatListTime(c.seconds), c.list) << c.seconds;
    }
}

TEST(FormatTime, NegativeTimesShowTheSignBeforeTheMagnitude) {
    struct Case {
        int32_t seconds;
        const char* text;
    } cases[] = {
        {-30, "-0:30"}, {-59, "-0:59"}, {-60, "-1:00"}, {-95, "-1:35"}, {-65535, "-1092:15"},
        {INT32_MIN, "-35791394:08"},
    };
    for (const Case& c : cases) {
        // The sign comes before the magnitude, and INT32_MIN, whose magnitude does not fit in 32
        // bits, still shows correctly.
        EXPECT_EQ(formatListTime(c.seconds), c.text) << c.seconds;
        EXPECT_EQ(formatEditTime(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(formatListTime(-1), "-0:01");
}

TEST(FormatTime, BlankEditValueIsTheEmptyText) {
    EXPECT_EQ(formatEditTime(TIME_INVALID), "");
}

TEST(FormatTime, ShownTimesParseBack) {
    for (int32_t seconds : {0, 1, 59, 60, 61, 599, 600, 5998, 5999}) {
        EXPECT_EQ(parseTime(formatEditTime(seconds)), seconds);
        EXPECT_EQ(parseTime(formatListTime(seconds)), seconds);
    }
}

TEST(TimeKeyFilter, AcceptsDigitsAndOneSeparatorWithinSixCharacters) {
    // A key passes if it is a digit, or a ':' or '.' when no separator remains outside the
    // selection, and if the text minus the selection plus one stays within six. A caret past the
    // end counts as the end, backspace always passes, and control keys, signs, blanks and
    // non-ASCII codes are refused.
    struct Case {
        const char* text;
        int selStart;
        int selEnd;
        unsigned int ch;
        bool accepted;
    } cases[] = {
        {"", 0, 0, '1', true},
        {"1", 1, 1, ':', true},
        {"1", 1, 1, '.', true},
        {"1:30", 4, 4, '.', false},     // a ':' is already there
        {"1:30", 0, 4, '.', true},      // replaces everything: a lone point
        {"1:30", 1, 2, '.', true},      // replaces the colon
        {"1.5", 3, 3, ':', false},
        {"1:3", 3, 3, ':', false},
        {"1.5", 3, 3, '.', false},
        {"12:345", 6, 6, '6', false},   // 7 characters
        {"12:345", 0, 0, '6', false},
        {"12:345", 5, 6, '6', true},    // replaces a selected digit
        {"12:345", 6, 5, '6', true},    // selection given from its other end
        {"12:34", 5, 5, '5', true},
        {"1:30", 99, 99, '0', true},    // a caret past the end counts as the end
        {"", 0, 0, 8, true},            // backspace
        {"12:345", 6, 6, 8, true},
        {"", 0, 0, 'a', false},
        {"", 0, 0, ' ', false},
        {"", 0, 0, '+', false},
        {"", 0, 0, '-', false},
        {"", 0, 0, ',', false},
        {"1", 1, 1, 3, false},          // copy
        {"1", 1, 1, 22, false},         // paste
        {"1", 1, 1, 24, false},         // cut
        {"1", 1, 1, 26, false},         // undo
        {"", 0, 0, 0x131, false},       // a character beyond single bytes
        {"", 0, 0, 0xB9, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(acceptTimeKey(c.text, c.selStart, c.selEnd, c.ch), c.accepted)
            << '"' << c.text << "\" [" << c.selStart << ',' << c.selEnd << "] + " << c.ch;
}

TEST(TimeFieldExchange, LoadWritesTheEditTextOnlyWhenItDiffers) {
    // Text is returned only when it differs from the field's current text, so "90", though worth
    // the same 90 seconds, is rewritten as "1:30"; TIME_INVALID loads as the empty text.
    EXPECT_EQ(timeFieldTextToLoad(90, ""), std::optional<std::string>("1:30"));
    EXPECT_EQ(timeFieldTextToLoad(90, "1:30"), std::nullopt);
    EXPECT_EQ(timeFieldTextToLoad(90, "90"), std::optional<std::string>("1:30"));
    EXPECT_EQ(timeFieldTextToLoad(TIME_INVALID, "1:30"), std::optional<std::string>(""));
    EXPECT_EQ(timeFieldTextToLoad(TIME_INVALID, ""), std::nullopt);
}

TEST(TimeFieldExchange, SaveParsesTheTextOrRefusesIt) {
    // Saving only parses and leaves the range to the dialog, so 6000 and -5 are accepted while
    // text that parseTime rejects is refused.
    struct Case {
        const char* text;
        bool accepted;
        int32_t value;
    } cases[] = {
        {"", true, TIME_INVALID},
        {"1:30", true, 90},
        {"0", true, 0},
        {"100:00", true, 6000},  // the dialog's range check refuses it later
        {"-5", true, -5},
        {"abc", false, TIME_INVALID},
        {"90 ", false, TIME_INVALID},
        {" ", false, TIME_INVALID},
    };
    for (const Case& c : cases) {
        const TimeFieldValue saved = timeFieldValueToSave(c.text);
        EXPECT_EQ(saved.accepted, c.accepted) << '"' << c.text << '"';
        if (c.accepted) {
            EXPECT_EQ(saved.value, c.value) << '"' << c.text << '"';
        }
    }
    EXPECT_STREQ(INVALID_TIME_MESSAGE, "Please Enter a valid time");
}

}  // namespace
