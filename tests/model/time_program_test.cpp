/*
 * Tests the stored program record, the queries and edits on the two 64-slot tables of a
 * TimerConfiguration, and the conversion between stored times and the times a dialog shows. A slot
 * counts as empty by its name alone, while findFreeSlot looks only at the first four times. Edits
 * made for the user set tablesChanged; clearTable and compact leave it as it was, and out-of-range
 * slots are refused without change. Count Up shows stored times as they are, and Count Down shows
 * them relative to the stored total.
 */
#include "model/display_times.h"
#include "model/table_operations.h"
#include "test_programs.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Fixed non-zero times mean only the name tells these programs apart, and none of them looks free
// to findFreeSlot.
TimeProgram named(const char* name) {
    return program(name, 10, 20, 30, 40, 50);
}

constexpr TableKind UP = TableKind::CountUp;
constexpr TableKind DOWN = TableKind::CountDown;

TEST(TimeProgramRecord, KeepsFieldWidthsAndOrder) {
    // The record layout is fixed: an 8-byte name holding seven characters and a terminator, a
    // one-byte manualName, a two-byte haltTime, times in this order and 64 slots. The kind values
    // 0 and 1 index the tables, so tables[0] is Count Up.
    static_assert(sizeof(TimeProgram::name) == 8);
    static_assert(sizeof(TimeProgram::manualName) == 1 && sizeof(TimeProgram::haltTime) == 2);
    static_assert(offsetof(TimeProgram, manualName) < offsetof(TimeProgram, startTime));
    static_assert(offsetof(TimeProgram, startTime) < offsetof(TimeProgram, sumUpTime));
    static_assert(offsetof(TimeProgram, sumUpTime) < offsetof(TimeProgram, stopTime));
    static_assert(offsetof(TimeProgram, stopTime) < offsetof(TimeProgram, blinkTime));
    static_assert(offsetof(TimeProgram, blinkTime) < offsetof(TimeProgram, haltTime));
    static_assert(TABLE_SLOTS == 64);
    static_assert(static_cast<int>(TableKind::CountUp) == 0 && static_cast<int>(TableKind::CountDown) == 1);
}

TEST(TimeProgramRecord, StoreNameKeepsAtMostSevenCharactersAndTerminates) {
    struct Case {
        std::string text;
        std::string stored;
    } cases[] = {
        {"A1", "A1"},
        {"1234567", "1234567"},
        {"12345678", "1234567"},
        {"ABCDEFGHIJ", "ABCDEFG"},
        {"", ""},
        {std::string("AB\0CD", 5), "AB"},
    };
    for (const Case& c : cases) {
        TimeProgram p;
        // A non-zero fill first shows that storeName zeroes every byte after the name, and that
        // text past seven characters or past an embedded NUL is dropped.
        std::memset(&p, 0x55, sizeof p);
        storeName(p, c.text);
        EXPECT_EQ(nameOf(p), c.stored) << c.text;
        EXPECT_STREQ(p.name, c.stored.c_str());
        for (std::size_t i = c.stored.size(); i < sizeof p.name; ++i)
            EXPECT_EQ(p.name[i], '\0') << c.text << " byte " << i;
    }
}

TEST(TimeProgramRecord, EmptySlotIsDecidedByTheNameAlone) {
    EXPECT_TRUE(isEmptySlot(EMPTY_PROGRAM));
    EXPECT_TRUE(isEmptySlot(program("", 1, 2, 3, 4, 5)));
    EXPECT_FALSE(isEmptySlot(program("X", 0, 0, 0, 0, 0)));
}

// With all eight bytes set, nameOf still yields only seven characters.
TEST(TimeProgramRecord, NameWithoutTerminatorIsReadAsSevenCharacters) {
    TimeProgram p{};
    std::memset(p.name, 'A', sizeof p.name);
    EXPECT_EQ(nameOf(p), "AAAAAAA");
}

// Named slots are counted wherever they sit, so gaps do not stop the count; times under an empty
// name still count as empty.
TEST(TableQueries, CountProgramsSkipsGaps) {
    TimerConfiguration config;
    EXPECT_EQ(countPrograms(config, UP), 0);
    tableOf(config, UP)[0] = named("A");
    tableOf(config, UP)[5] = named("B");
    tableOf(config, UP)[63] = named("C");
    tableOf(config, DOWN)[1] = program("", 1, 2, 3, 4, 5);  // times without a name: empty
    EXPECT_EQ(countPrograms(config, UP), 3);
    EXPECT_EQ(countPrograms(config, DOWN), 0);
}

// A slot is free when its start, sum-up, stop and blink times are all zero, whatever its name or
// halt time. A named program with zero times is free, while a nameless one with a stop time is
// not, which makes slot 1 the answer.
TEST(TableQueries, FreeSlotLooksAtTheFirstFourTimesOnly) {
    struct Case {
        const char* what;
        TimeProgram slot0;
        int expected;
    } cases[] = {
        {"empty record", EMPTY_PROGRAM, 0},
        {"named program without times", program("N", 0, 0, 0, 0, 0), 0},
        {"only a halt time", program("N", 0, 0, 0, 0, 99), 0},
        {"start time", program("N", 1, 0, 0, 0, 0), 1},
        {"sum-up time", program("N", 0, 1, 0, 0, 0), 1},
        {"stop time", program("", 0, 0, 1, 0, 0), 1},
        {"blink time", program("", 0, 0, 0, 1, 0), 1},
    };
    for (const Case& c : cases) {
        TimerConfiguration config;
        tableOf(config, DOWN)[0] = c.slot0;
        EXPECT_EQ(findFreeSlot(config, DOWN), c.expected) << c.what;
        EXPECT_EQ(findFreeSlot(config, UP), 0) << c.what;
    }
}

// Once slot 40 is emptied it is the first free one.
TEST(TableQueries, FullTableHasNoFreeSlot) {
    TimerConfiguration config;
    tableOf(config, UP).fill(named("P"));
    EXPECT_EQ(findFreeSlot(config, UP), NO_FREE_SLOT);
    tableOf(config, UP)[40] = EMPTY_PROGRAM;
    EXPECT_EQ(findFreeSlot(config, UP), 40);
}

// Named programs move to the front in their order, every later slot becomes EMPTY_PROGRAM, and
// compact does not mark the tables changed.
TEST(TableChanges, CompactMovesProgramsUpInOrder) {
    TimerConfiguration config;
    TimeTable& table = tableOf(config, UP);
    table[0] = named("A");
    table[5] = named("B");
    table[63] = named("C");
    compact(config, UP);
    EXPECT_EQ(nameOf(table[0]), "A");
    EXPECT_EQ(nameOf(table[1]), "B");
    EXPECT_EQ(nameOf(table[2]), "C");
    for (int i = 3; i < TABLE_SLOTS; ++i)
        EXPECT_EQ(table[i], EMPTY_PROGRAM) << "slot " << i;
    EXPECT_FALSE(config.tablesChanged);
}

// A nameless slot counts as empty even with times, so compact overwrites it rather than keeping
// it.
TEST(TableChanges, CompactOverwritesNamelessSlotsAndLeavesTheOtherTable) {
    TimerConfiguration config;
    TimeTable& table = tableOf(config, DOWN);
    table[0] = program("", 7, 7, 7, 7, 7);
    table[1] = named("A");
    tableOf(config, UP)[3] = named("U");
    compact(config, DOWN);
    EXPECT_EQ(table[0], named("A"));
    EXPECT_EQ(table[1], EMPTY_PROGRAM);
    EXPECT_EQ(nameOf(tableOf(config, UP)[3]), "U");
}

TEST(TableChanges, CompactOfAnEmptyOrPackedTableChangesNothing) {
    TimerConfiguration config;
    compact(config, UP);
    EXPECT_EQ(tableOf(config, UP), TimerConfiguration().tables[0]);
    tableOf(config, UP)[0] = named("A");
    tableOf(config, UP)[1] = named("B");
    const TimeTable before = tableOf(config, UP);
    compact(config, UP);
    EXPECT_EQ(tableOf(config, UP), before);
}

// Removing slot 10 moves slots 11..63 up by one: slot 10 then holds "11" and slot 62 holds "63",
// and EMPTY_PROGRAM fills the freed last slot.
TEST(TableChanges, RemoveAtMovesTheFollowingSlotsUp) {
    TimerConfiguration config;
    TimeTable& table = tableOf(config, UP);
    for (int i = 0; i < TABLE_SLOTS; ++i)
        table[i] = program(std::to_string(i).c_str(), i, 0, 0, 0, 0);
    ASSERT_TRUE(removeAt(config, UP, 10));
    EXPECT_EQ(nameOf(table[9]), "9");
    EXPECT_EQ(nameOf(table[10]), "11");
    EXPECT_EQ(nameOf(table[62]), "63");
    EXPECT_EQ(table[63], EMPTY_PROGRAM);
    EXPECT_TRUE(config.tablesChanged);
}

TEST(TableChanges, RemoveAtLastSlotEmptiesItAndMovesNothing) {
    TimerConfiguration config;
    tableOf(config, UP)[62] = named("A");
    tableOf(config, UP)[63] = named("B");
    ASSERT_TRUE(removeAt(config, UP, 63));
    EXPECT_EQ(nameOf(tableOf(config, UP)[62]), "A");
    EXPECT_EQ(tableOf(config, UP)[63], EMPTY_PROGRAM);
}

// The two records differ in every value, so the equality checks show that whole records changed
// places.
TEST(TableChanges, SwapAdjacentExchangesWholeRecords) {
    TimerConfiguration config;
    const TimeProgram a = program("A", 1, 2, 3, 4, 5, 1);
    const TimeProgram b = program("B", 6, 7, 8, 9, 10, 0);
    tableOf(config, DOWN)[62] = a;
    tableOf(config, DOWN)[63] = b;
    ASSERT_TRUE(swapAdjacent(config, DOWN, 62));
    EXPECT_EQ(tableOf(config, DOWN)[62], b);
    EXPECT_EQ(tableOf(config, DOWN)[63], a);
    EXPECT_TRUE(config.tablesChanged);
}

// removeAt refuses -1 and 64, swapAdjacent refuses -1 and 63 because its partner is the next slot,
// and replaceAt refuses 64; each returns false and leaves the tables and the flag as before.
TEST(TableChanges, SlotsOutsideTheTableAreRefusedWithoutChange) {
    struct Case {
        const char* what;
        std::function<bool(TimerConfiguration&)> change;
    } cases[] = {
        {"removeAt(-1)", [](TimerConfiguration& c) { return removeAt(c, UP, -1); }},
        {"removeAt(64)", [](TimerConfiguration& c) { return removeAt(c, UP, 64); }},
        {"swapAdjacent(-1)", [](TimerConfiguration& c) { return swapAdjacent(c, UP, -1); }},
        {"swapAdjacent(63)", [](TimerConfiguration& c) { return swapAdjacent(c, UP, 63); }},
        {"replaceAt(64)", [](TimerConfiguration& c) { return replaceAt(c, UP, 64, named("X")); }},
    };
    for (const Case& c : cases) {
        TimerConfiguration config;
        tableOf(config, UP).fill(named("P"));
        const TimerConfiguration before = config;
        EXPECT_FALSE(c.change(config)) << c.what;
        EXPECT_EQ(config.tables, before.tables) << c.what;
        EXPECT_FALSE(config.tablesChanged) << c.what;
    }
}

// Each change runs from both flag states: the marking changes set tablesChanged, clearTable and
// compact leave it as found, and none of them clears it.
TEST(TableChanges, OnlyUserChangesMarkTheTablesChanged) {
    struct Case {
        const char* what;
        std::function<void(TimerConfiguration&)> change;
        bool marks;
    } cases[] = {
        {"clearTable", [](TimerConfiguration& c) { clearTable(c, UP); }, false},
        {"compact", [](TimerConfiguration& c) { compact(c, UP); }, false},
        {"removeAt", [](TimerConfiguration& c) { removeAt(c, UP, 0); }, true},
        {"swapAdjacent", [](TimerConfiguration& c) { swapAdjacent(c, UP, 0); }, true},
        {"replaceAt", [](TimerConfiguration& c) { replaceAt(c, UP, 2, named("N")); }, true},
        {"replaceTable", [](TimerConfiguration& c) { replaceTable(c, DOWN, TimeTable{}); }, true},
    };
    for (const Case& c : cases) {
        for (const bool before : {false, true}) {
            TimerConfiguration config;
            tableOf(config, UP)[0] = named("A");
            tableOf(config, UP)[3] = named("B");
            config.tablesChanged = before;
            c.change(config);
            EXPECT_EQ(config.tablesChanged, c.marks || before) << c.what << " from " << before;
        }
    }
}

TEST(TableChanges, ClearTableEmptiesOnlyItsOwnTable) {
    TimerConfiguration config;
    tableOf(config, UP).fill(named("U"));
    tableOf(config, DOWN).fill(named("D"));
    clearTable(config, UP);
    EXPECT_EQ(tableOf(config, UP), TimeTable{});
    EXPECT_EQ(countPrograms(config, DOWN), TABLE_SLOTS);
}

// Count Up maps green, yellow, total, over and stop straight onto the start, sum-up, stop, blink
// and halt times.
TEST(DisplayTimeConversion, CountUpShowsTheStoredTimes) {
    const TimeProgram p = program("A", 300, 480, 600, 630, 660);
    const DisplayTimes t = toDisplayTimes(p, UP);
    EXPECT_EQ(t.green, 300);
    EXPECT_EQ(t.yellow, 480);
    EXPECT_EQ(t.total, 600);
    EXPECT_EQ(t.over, 630);
    EXPECT_EQ(t.stop, 660);
}

TEST(DisplayTimeConversion, CountDownShowsTimesRelativeToTheTotal) {
    // total 10:00, green 5:00, yellow 1:00 left, over 0:30 and stop 1:00 after
    TimeProgram p = program("N", 0, 0, 0, 0, 0, 1);
    // Count Down stores start = total − green, sum-up = total − yellow, blink = total + over and
    // halt = total + stop. Here that gives 600 − 300 = 300, 600 − 60 = 540, 630 and 660, and the
    // name and manualName stay as they were.
    fromDisplayTimes(DisplayTimes{300, 60, 600, 30, 60}, DOWN, p);
    EXPECT_EQ(p.startTime, 300);
    EXPECT_EQ(p.sumUpTime, 540);
    EXPECT_EQ(p.stopTime, 600);
    EXPECT_EQ(p.blinkTime, 630);
    EXPECT_EQ(p.haltTime, 660);
    EXPECT_EQ(nameOf(p), "N");
    EXPECT_EQ(p.manualName, 1);
    const DisplayTimes t = toDisplayTimes(p, DOWN);
    EXPECT_EQ(t.green, 300);
    EXPECT_EQ(t.yellow, 60);
    EXPECT_EQ(t.total, 600);
    EXPECT_EQ(t.over, 30);
    EXPECT_EQ(t.stop, 60);
}

TEST(DisplayTimeConversion, RoundTripsForBothKinds) {
    const DisplayTimes cases[] = {{0, 0, 0, 0, 0}, {10, 20, 30, 40, 50}, {5999, 5999, 5999, 5999, 5999}};
    for (const TableKind kind : {UP, DOWN}) {
        for (const DisplayTimes& shown : cases) {
            TimeProgram p{};
            fromDisplayTimes(shown, kind, p);
            const DisplayTimes back = toDisplayTimes(p, kind);
            EXPECT_EQ(back.green, shown.green);
            EXPECT_EQ(back.yellow, shown.yellow);
            EXPECT_EQ(back.total, shown.total);
            EXPECT_EQ(back.over, shown.over);
            EXPECT_EQ(back.stop, shown.stop);
        }
    }
}

TEST(DisplayTimeConversion, DifferencesUseFullWidthArithmetic) {
    // An inconsistent stored program (as a hand-edited file can hold).
    const TimeProgram p = program("X", 32767, -32768, -32768, 32767, -32768);
    // Differences are taken in 32 bits, so the stored extremes give green = −32768 − 32767 =
    // −65535 and over = 32767 + 32768 = 65535 without wrapping.
    const DisplayTimes t = toDisplayTimes(p, DOWN);
    EXPECT_EQ(t.green, -65535);
    EXPECT_EQ(t.yellow, 0);
    EXPECT_EQ(t.over, 65535);
    EXPECT_EQ(t.stop, 0);
}

// Only the low 16 bits are kept, as a signed value: 70000 − 65536 = 4464. INT32_MAX, whose low
// bits are all set, stores as −1, and so does the Count Down start INT32_MAX − INT32_MIN.
TEST(DisplayTimeConversion, StoredTimesAreTruncatedToSixteenBits) {
    TimeProgram p{};
    fromDisplayTimes(DisplayTimes{0, 0, 70000, 0, 0}, UP, p);
    EXPECT_EQ(p.stopTime, 4464);
    fromDisplayTimes(DisplayTimes{INT32_MIN, 0, INT32_MAX, INT32_MAX, 1}, DOWN, p);
    EXPECT_EQ(p.stopTime, -1);
    EXPECT_EQ(p.startTime, -1);
}

}  // namespace
