/*
 * Checks the text form of the configuration without any disk access: formatConfigurationText
 * writes it, storeRecordLines fills slots from it, canStoreName tells which names survive a round
 * trip, and acceptConfigurationText adds the name check that decides whether read tables are kept.
 * The expected file is rebuilt by hand from two comment lines, a Count Up heading, TABLE_SLOTS
 * records, a Count Down heading and TABLE_SLOTS more records, each line ending in a blank and
 * CRLF. The reader cases show that comment lines take no slot and that records fill Count Up slots
 * first, then Count Down, by count alone.
 */
#include "model/configuration_file.h"
#include "model/configuration_text.h"
#include "model/name_field.h"
#include "model/table_operations.h"
#include "test_programs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr TableKind UP = TableKind::CountUp;
constexpr TableKind DOWN = TableKind::CountDown;

const std::string LINE_1 = ";Brevik Ticora Configuration file.  Do not modify! \r\n";
const std::string LINE_2 =
    ";This file contains configuration data in the following format: program name, manual name "
    "edited flag, start time, sumup time, stop time, blink time, halt time.  All times are in total "
    "number of seconds. \r\n";
const std::string COUNT_UP_HEADING =
    ";" + std::string(17, '-') + "Count Up Programs" + std::string(33, '-') + " \r\n";
const std::string COUNT_DOWN_HEADING =
    ";" + std::string(17, '-') + "Count Down Programs" + std::string(33, '-') + " \r\n";
const std::string EMPTY_RECORD = ",0,0,0,0,0,0 \r\n";

// Given lines fill the first slots of each table and EMPTY_RECORD pads each table up to
// TABLE_SLOTS; the given lines must already end in ' \r\n'.
std::string expectedFile(const std::vector<std::string>& up, const std::vector<std::string>& down) {
    std::string text = LINE_1 + LINE_2 + COUNT_UP_HEADING;
    for (int i = 0; i < TABLE_SLOTS; ++i)
        text += i < static_cast<int>(up.size()) ? up[i] : EMPTY_RECORD;
    text += COUNT_DOWN_HEADING;
    for (int i = 0; i < TABLE_SLOTS; ++i)
        text += i < static_cast<int>(down.size()) ? down[i] : EMPTY_RECORD;
    return text;
}

// Splits after each '\n' and keeps it in the piece so every ending can be checked; text after the
// last '\n' becomes one more piece, as "a\nb" gives "a\n" and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end + 1 - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The configuration as a reader sees it after the caller cleared it.
TimerConfiguration readText(const std::string& text) {
    TimerConfiguration config;
    // storeRecordLines only overwrites slots it has lines for, so starting from a default
    // configuration makes every other slot compare as empty.
    storeRecordLines(text, config);
    return config;
}

TEST(ConfigurationWriter, EmptyConfigurationIsTheFullLayout) {
    const std::string text = formatConfigurationText(TimerConfiguration());
    EXPECT_EQ(text, expectedFile({}, {}));
    const std::vector<std::string> lines = linesOf(text);
    // 2 comment lines, a heading and 64 records put the Count Down heading at index 67; its 64
    // records bring the total to 132.
    ASSERT_EQ(lines.size(), 132u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.substr(line.size() - 3), " \r\n") << line;
    EXPECT_EQ(lines[2], COUNT_UP_HEADING);
    EXPECT_EQ(lines[67], COUNT_DOWN_HEADING);
}

TEST(ConfigurationWriter, RecordsStandInSlotOrderWithTheirFieldsAsStored) {
    TimerConfiguration config;
    tableOf(config, UP)[0] = program("A1", 300, 480, 600, 630, 660, 1);
    tableOf(config, UP)[2] = program("1:30", 0, 30, 90, 120, 150, 0);
    // Values go out exactly as stored: the times of a nameless slot, a flag of -1 and times at the
    // 16-bit limits.
    tableOf(config, UP)[3] = program("", 5, 0, 0, 0, 0, 0);
    tableOf(config, DOWN)[0] = program("12:30 ", 700, 720, 750, -32768, 32767, -1);
    tableOf(config, DOWN)[63] = program("LAST", 1, 2, 3, 4, 5, 1);
    std::vector<std::string> down(TABLE_SLOTS, EMPTY_RECORD);
    down[0] = "12:30 ,-1,700,720,750,-32768,32767 \r\n";
    down[63] = "LAST,1,1,2,3,4,5 \r\n";
    // A record line is name, flag, then the five times in stored order, so program(name, t1, ...,
    // t5, flag) becomes name,flag,t1,...,t5 followed by ' \r\n'.
    EXPECT_EQ(formatConfigurationText(config),
              expectedFile({"A1,1,300,480,600,630,660 \r\n", EMPTY_RECORD, "1:30,0,0,30,90,120,150 \r\n",
                            ",0,5,0,0,0,0 \r\n"},
                           down));
}

TEST(ConfigurationWriter, NamesWithCommasOrQuotesAreQuoted) {
    struct Case {
        const char* name;
        const char* field;
    } cases[] = {
        {"A,B", "\"A,B\""},       {"X\"Y", "\"X\"\"Y\""}, {"\"", "\"\"\"\""},
        {",", "\",\""},           {"\"A\",", "\"\"\"A\"\",\""}, {"A B;", "A B;"},
        {"12:30 ", "12:30 "},
    };
    // A name is quoted only when it holds a comma or a double quote, each inner quote doubled; a
    // semicolon or blank after other text stays bare. Each written text is also read back to the
    // same tables.
    for (const Case& c : cases) {
        TimerConfiguration config;
        tableOf(config, DOWN)[1] = program(c.name, 1, 2, 3, 4, 5, 1);
        std::vector<std::string> down = {EMPTY_RECORD, std::string(c.field) + ",1,1,2,3,4,5 \r\n"};
        EXPECT_EQ(formatConfigurationText(config), expectedFile({}, down)) << c.name;
        EXPECT_EQ(readText(formatConfigurationText(config)).tables, config.tables) << c.name;
    }
}

TEST(ConfigurationNames, OnlyNamesThatReadBackCanBeStored) {
    struct Case {
        std::string name;
        bool storable;
    } cases[] = {
        {"", true},         {"A1", true},    {"A,B", true},  {"\"", true},        {"X;Y", true},
        {" ;", true},       {"\r", true},    {"a\tb", true}, {"\xE9\xFF", true},  {";", false},
        {";AB", false},     {"A\nB", false}, {"\n", false},  {std::string("A\0B", 3), false},
    };
    // Refused names start with ';', which the reader takes as a comment even when quoted, or hold
    // a line feed or NUL, which end the record line; a carriage return, tab or high byte is kept.
    for (const Case& c : cases) {
        EXPECT_EQ(canStoreName(c.name), c.storable) << '"' << c.name << '"';
        // The reader keeps seven characters of a name, so longer names could not read back whole.
        if (!c.storable || c.name.size() > 7)
            continue;
        TimerConfiguration config;
        tableOf(config, UP)[0] = program(c.name, 1, 2, 3, 4, 5);
        EXPECT_EQ(readText(formatConfigurationText(config)).tables, config.tables) << '"' << c.name << '"';
    }
}

// Numbers are read as decimal after any leading blanks and one sign, stopping at the first
// non-digit, with 0 when no digit comes. Times are cut to 16 bits, so 70000 gives 70000 - 65536 =
// 4464 and 32768 gives -32768; the flag is cut to 8 bits, so 257 gives 1. Quotes vanish wherever
// they open or close, a doubled quote inside quotes yields one, and the name keeps seven
// characters.
TEST(ConfigurationReader, FieldRules) {
    struct Case {
        const char* what;
        std::string line;
        TimeProgram expected;
    } cases[] = {
        {"all fields", "A1,1,300,480,600,630,660", program("A1", 300, 480, 600, 630, 660, 1)},
        {"only a name", "P1", program("P1", 0, 0, 0, 0, 0, 0)},
        {"missing times", "P1,1,5", program("P1", 5, 0, 0, 0, 0, 1)},
        {"fields after the seventh", "P,1,2,3,4,5,6,7,8,9", program("P", 2, 3, 4, 5, 6, 1)},
        {"nine-character name", "123456789,0,1", program("1234567", 1, 0, 0, 0, 0, 0)},
        {"quoted comma", "\"A,B\",1", program("A,B", 0, 0, 0, 0, 0, 1)},
        {"doubled quote", "\"X\"\"Y\",1", program("X\"Y", 0, 0, 0, 0, 0, 1)},
        {"quotes inside a field", "A\"B,C\"D,1", program("AB,CD", 0, 0, 0, 0, 0, 1)},
        {"quoted number", "N,\"1\",\"2\"", program("N", 2, 0, 0, 0, 0, 1)},
        {"trailing text", "N,1,12abc,7x", program("N", 12, 7, 0, 0, 0, 1)},
        {"signs and blanks", "N,+1, -5,\t+7, 8 9,-,+", program("N", -5, 7, 8, 0, 0, 1)},
        {"no digits", "N,x,y,,z", program("N", 0, 0, 0, 0, 0, 0)},
        {"sixteen-bit times", "N,0,70000,65535,-32769,32768", program("N", 4464, -1, 32767, -32768, 0)},
        {"eight-bit flag", "N,257", program("N", 0, 0, 0, 0, 0, 1)},
        {"negative flag", "N,-1", program("N", 0, 0, 0, 0, 0, -1)},
        {"huge number wraps", "N,0,99999999999999999999", program("N", -1, 0, 0, 0, 0)},
        {"carriage return", "N,1,2,3,4,5,6 \r", program("N", 2, 3, 4, 5, 6, 1)},
        {"empty line", "", program("", 0, 0, 0, 0, 0, 0)},
        {"nameless times", ",0,1,2,3,4,5", program("", 1, 2, 3, 4, 5, 0)},
        {"blank line of a CRLF file", "\r", program("\r", 0, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Each line goes to Count Up slot 0 and slot 1 must stay empty, so one line fills exactly
        // one slot.
        const TimerConfiguration config = readText(c.line + "\n");
        EXPECT_EQ(tableOf(config, UP)[0], c.expected) << c.what;
        EXPECT_EQ(tableOf(config, UP)[1], EMPTY_PROGRAM) << c.what;
    }
}

// Lines end at '\n' or NUL and keep any '\r'. The blank-line cases fit one rule: a '\n' directly
// after a line end is skipped, so A\n\nB gives A, B, while a third '\n', a NUL-ended blank or a
// lone '\r' fills a slot. A line is a comment when its first field, after quote removal, starts
// with ';'.
TEST(ConfigurationReader, LineRules) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;  // Count Up slots 0 .. n-1
    } cases[] = {
        {"LF endings", "A\nB\nC\n", {"A", "B", "C"}},
        {"CRLF endings", "A\r\nB\r\n", {"A\r", "B\r"}},
        {"one blank line passed over", "A\n\nB\n", {"A", "B"}},
        {"two blank lines", "A\n\n\nB\n", {"A", "", "B"}},
        {"blank line in a CRLF file", "A,1\r\n\r\nB,1\r\n", {"A", "\r", "B"}},
        {"no line end", "A,1,2", {"A"}},
        {"NUL ends a line", std::string("A,1\0B,2\0\nC", 10), {"A", "B", "C"}},
        {"comments anywhere", ";x\nA\n;-- y\n;\nB\n\";q\",1\nC", {"A", "B", "C"}},
        {"comment needs the first field", " ;x\nA", {" ;x", "A"}},
        {"quoted comment marker", "\"\";x\nA", {"A"}},
        {"leading blank line", "\nA\n", {"", "A"}},
        {"leading pair of blank lines", "\n\nA", {"", "A"}},
    };
    for (const Case& c : cases) {
        const TimerConfiguration config = readText(c.text);
        for (int i = 0; i < TABLE_SLOTS; ++i) {
            const std::string expected = i < static_cast<int>(c.names.size()) ? c.names[i] : "";
            EXPECT_EQ(nameOf(tableOf(config, UP)[i]), expected) << c.what << ", slot " << i;
        }
    }
}

TEST(ConfigurationReader, RecordCountAloneDecidesTheTable) {
    // A Count Up section of 3 records: the Count Down records move up.
    std::string text = LINE_1 + LINE_2 + COUNT_UP_HEADING + "U0\nU1\nU2\n" + COUNT_DOWN_HEADING;
    // Seventy Count Down records: D0..D60 fill Count Up slots 3..63 after U0..U2, and D61..D69
    // land in Count Down slots 0..8; each has flag 0 and first time i.
    for (int i = 0; i < 70; ++i)
        text += "D" + std::to_string(i) + ",0," + std::to_string(i) + "\r\n";
    const TimerConfiguration config = readText(text);
    EXPECT_EQ(nameOf(tableOf(config, UP)[2]), "U2");
    EXPECT_EQ(nameOf(tableOf(config, UP)[3]), "D0");
    EXPECT_EQ(nameOf(tableOf(config, UP)[63]), "D60");
    EXPECT_EQ(nameOf(tableOf(config, DOWN)[0]), "D61");
    EXPECT_EQ(tableOf(config, DOWN)[8], program("D69", 69, 0, 0, 0, 0));
    EXPECT_EQ(tableOf(config, DOWN)[9], EMPTY_PROGRAM);
}

TEST(ConfigurationReader, RecordsBeyondTheTablesAreIgnored) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "R" + std::to_string(i) + ",1," + std::to_string(i) + "\n;c\n";
    TimerConfiguration config;
    tableOf(config, DOWN)[63] = program("KEEP", 1, 1, 1, 1, 1);
    storeRecordLines(text, config);
    for (int i = 0; i < 2 * TABLE_SLOTS; ++i)
        EXPECT_EQ(config.tables[i / TABLE_SLOTS][i % TABLE_SLOTS],
                  program("R" + std::to_string(i), i, 0, 0, 0, 0, 1));
}

TEST(ConfigurationReader, SlotsWithoutARecordLineKeepTheirContents) {
    TimerConfiguration config;
    tableOf(config, UP)[1] = program("OLD", 1, 1, 1, 1, 1);
    // Slot 1 has no line and keeps OLD, which is why readers start from a cleared configuration.
    storeRecordLines("NEW,1\n", config);
    EXPECT_EQ(nameOf(tableOf(config, UP)[0]), "NEW");
    EXPECT_EQ(nameOf(tableOf(config, UP)[1]), "OLD");
}

TEST(ConfigurationReader, ToleratesHugeLinesAndFields) {
    const std::string longName(1 << 20, 'A');
    std::string manyFields = "MANY,1,2,3,4,5,6";
    for (int i = 0; i < 5000; ++i)
        manyFields += ",99";
    // A megabyte name is cut to seven characters, fields past the seventh are ignored, an
    // unterminated quote swallows the rest of its line so that record gets only a name, a megabyte
    // of digits is just a name, and 100000 blanks before -42 are skipped, giving flag -42.
    const std::string text = longName + ",1,2\n" + manyFields + "\n\"unterminated,quote,1,2\n" +
                             std::string(1 << 20, '9') + "\n" + "N," + std::string(100000, ' ') + "-42";
    const TimerConfiguration config = readText(text);
    EXPECT_EQ(tableOf(config, UP)[0], program("AAAAAAA", 2, 0, 0, 0, 0, 1));
    EXPECT_EQ(tableOf(config, UP)[1], program("MANY", 2, 3, 4, 5, 6, 1));
    EXPECT_EQ(tableOf(config, UP)[2], program("untermi", 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(nameOf(tableOf(config, UP)[3]), "9999999");
    EXPECT_EQ(tableOf(config, UP)[4], program("N", 0, 0, 0, 0, 0, -42));
}

TEST(ConfigurationReader, WrittenTablesReadBackSlotForSlot) {
    TimerConfiguration written;
    tableOf(written, UP)[0] = program("1:30", 0, 30, 90, 120, 150, 0);
    tableOf(written, UP)[7] = program("AB-F_", 10, 20, 30, 40, 50, 1);
    tableOf(written, UP)[8] = program("", 10, 20, 30, 40, 50, 1);  // nameless, times kept
    tableOf(written, UP)[63] = program("12:30 ", 5999, 5999, 5999, 5999, 5999, 1);
    tableOf(written, DOWN)[1] = program(" 0:45 ", 45, 45, 45, 45, 45, 0);
    tableOf(written, DOWN)[30] = program("GO", -1, -32768, 32767, 0, 1, 1);
    tableOf(written, DOWN)[62] = program("^)}_{(-", 1, 2, 3, 4, 5, 1);
    // The written slots include a name with a leading blank, a name of symbols, a nameless slot
    // with times and 16-bit extremes; every slot, empty ones included, must come back in place.
    const TimerConfiguration read = readText(formatConfigurationText(written));
    EXPECT_EQ(read.tables, written.tables);
}

TEST(ConfigurationAcceptance, NameCheckDecidesBetweenTablesAndRefusal) {
    struct Case {
        const char* what;
        std::string text;
        ReadOutcome outcome;
    } cases[] = {
        {"empty text", "", ReadOutcome::Accepted},
        {"comments only", ";a\r\n;b\r\n", ReadOutcome::Accepted},
        {"device names", "1:30,0,1\n12:30 ,1,2\nGO,0,3\n", ReadOutcome::Accepted},
        {"blank line of a CRLF file", "A,0\r\n\r\n", ReadOutcome::Accepted},
        {"six symbols", "1:30,0,1\n123456,0,1\n", ReadOutcome::RejectedName},
        {"colon after the third symbol", "123:4\n", ReadOutcome::RejectedName},
        {"bad name beyond the tables", repeated("P,0,1\n", 2 * TABLE_SLOTS) + "123456\n",
         ReadOutcome::Accepted},
    };
    // The name check covers only records that land in a slot, so a bad name after 2 * TABLE_SLOTS
    // records passes. A refusal leaves default tables and tablesChanged set; acceptance clears the
    // flag.
    for (const Case& c : cases) {
        TimerConfiguration config;
        config.tablesChanged = true;
        EXPECT_EQ(acceptConfigurationText(config, c.text), c.outcome) << c.what;
        if (c.outcome == ReadOutcome::RejectedName) {
            EXPECT_EQ(config.tables, TimerConfiguration().tables) << c.what;
            EXPECT_TRUE(config.tablesChanged) << c.what;
        } else {
            EXPECT_FALSE(config.tablesChanged) << c.what;
        }
    }
}

TEST(ConfigurationAcceptance, BadNameAnywhereInEitherTableEmptiesBoth) {
    // A bad name at the first or last slot of either table refuses the whole text, so no record of
    // it is kept.
    for (const int slot : {0, 63, 64, 127}) {
        std::string text;
        for (int i = 0; i < 2 * TABLE_SLOTS; ++i)
            text += (i == slot ? std::string("123456") : "P" + std::to_string(i % 10)) + ",0,1\r\n";
        TimerConfiguration config;
        EXPECT_EQ(acceptConfigurationText(config, text), ReadOutcome::RejectedName) << slot;
        EXPECT_EQ(config.tables, TimerConfiguration().tables) << slot;
    }
}

}  // namespace
