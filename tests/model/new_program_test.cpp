/*
 * Checks the five times proposed for a new program from its total and the reordering of times
 * between stored, shown and column order. deriveProgramFromTotal yields a nameless program with
 * manual flag 0, toDisplayTimes gives what the dialog shows, and fieldTimesOf and displayTimesOf
 * map shown times to a table's column order and back.
 */
#include "model/display_times.h"
#include "model/new_program.h"
#include "model/program_fields.h"
#include "test_programs.h"

#include <gtest/gtest.h>

namespace {

constexpr TableKind UP = TableKind::CountUp;
constexpr TableKind DOWN = TableKind::CountDown;

// Seconds from m:ss, to keep the table readable.
constexpr int32_t ms(int32_t minutes, int32_t seconds) {
    return minutes * 60 + seconds;
}

// Count Up green is half the total, rounded down, below 180 s, then total - 60, then total - 120
// from 420 s, and 80 % to the nearest minute from 900 s; over and stop are total + 30 and total +
// 300. Count Down shows green as the total, yellow as a sixth of it rounded down, and over and
// stop as 30 and 300.
TEST(DeriveProgramFromTotal, ProposesTheFiveTimesOfEachTable) {
    struct Case {
        TableKind kind;
        int32_t total;
        DisplayTimes shown;  // green, yellow, total, over, stop as the dialog shows them
    } cases[] = {
        {UP, 0, {0, 0, 0, 30, 300}},
        {UP, ms(1, 0), {ms(0, 30), ms(0, 45), ms(1, 0), ms(1, 30), ms(6, 0)}},
        {UP, ms(3, 0), {ms(2, 0), ms(2, 30), ms(3, 0), ms(3, 30), ms(8, 0)}},
        {UP, ms(7, 0), {ms(5, 0), ms(6, 0), ms(7, 0), ms(7, 30), ms(12, 0)}},
        {UP, ms(15, 0), {ms(12, 0), ms(14, 0), ms(15, 0), ms(15, 30), ms(20, 0)}},
        {UP, ms(60, 0), {ms(48, 0), ms(54, 0), ms(60, 0), ms(60, 30), ms(65, 0)}},
        // the edges of the green rule
        {UP, 1, {0, 1, 1, 31, 301}},
        {UP, 179, {89, 134, 179, 209, 479}},
        {UP, 180, {120, 150, 180, 210, 480}},
        {UP, 419, {359, 389, 419, 449, 719}},
        {UP, 420, {300, 360, 420, 450, 720}},
        {UP, 899, {779, 840, 899, 929, 1199}},
        {UP, 900, {720, 840, 900, 930, 1200}},
        // 80 % of 937 s is 12.49 min and of 938 s 12.51 min
        {UP, 937, {720, 840, 937, 967, 1237}},
        {UP, 938, {780, 840, 938, 968, 1238}},
        // over and stop may pass 99:59; the Edit Time dialog then asks for less
        {UP, 5999, {4800, 5400, 5999, 6029, 6299}},
        {DOWN, 0, {0, 0, 0, 30, 300}},
        {DOWN, ms(10, 0), {ms(10, 0), ms(1, 40), ms(10, 0), 30, 300}},
        {DOWN, ms(0, 59), {ms(0, 59), ms(0, 9), ms(0, 59), 30, 300}},
        {DOWN, ms(99, 59), {ms(99, 59), ms(16, 39), ms(99, 59), 30, 300}},
        {DOWN, 5, {5, 0, 5, 30, 300}},
        {DOWN, 6, {6, 1, 6, 30, 300}},
    };
    for (const Case& c : cases) {
        const TimeProgram p = deriveProgramFromTotal(c.kind, c.total);
        SCOPED_TRACE(testing::Message() << (c.kind == UP ? "Count Up " : "Count Down ") << c.total);
        const DisplayTimes shown = toDisplayTimes(p, c.kind);
        // Both sides are put in Count Up order so the five shown times are compared alike for
        // either kind.
        EXPECT_EQ(fieldTimesOf(shown, UP), fieldTimesOf(c.shown, UP));
        EXPECT_EQ(nameOf(p), "");
        EXPECT_EQ(p.manualName, 0);
    }
}

TEST(DeriveProgramFromTotal, StoresCountDownTimesOnTheElapsedAxis) {
    // Count Down times are stored on the elapsed axis: for 600 s, yellow shown at 100 s left is
    // stored as 500, over and stop as 630 and 900.
    EXPECT_EQ(deriveProgramFromTotal(DOWN, 600), program("", 0, 500, 600, 630, 900));
    EXPECT_EQ(deriveProgramFromTotal(UP, 600), program("", 480, 540, 600, 630, 900));
}

TEST(DeriveProgramFromTotal, LongCountUpGreenIsEightyPercentToTheNearestMinute) {
    for (int32_t total = 900; total <= 5999; ++total) {
        // For 938 s: 938 * 0.8 / 60 = 12.507, plus 0.5 truncates to 13, times 60 gives 780.
        const int32_t expected = static_cast<int32_t>(total * 0.8 * (1.0 / 60) + 0.5) * 60;
        ASSERT_EQ(deriveProgramFromTotal(UP, total).startTime, expected) << total;
    }
}

TEST(ProgramFields, OrderAndHeadingsFollowTheTable) {
    const DisplayTimes t{1, 2, 3, 4, 5};
    EXPECT_EQ(fieldTimesOf(t, UP), (FieldTimes{1, 2, 3, 4, 5}));
    // Count Down columns put the total first, so shown {1, 2, 3, 4, 5} becomes {3, 1, 2, 4, 5};
    // displayTimesOf undoes this for either kind.
    EXPECT_EQ(fieldTimesOf(t, DOWN), (FieldTimes{3, 1, 2, 4, 5}));
    for (TableKind kind : {UP, DOWN}) {
        const DisplayTimes back = displayTimesOf(fieldTimesOf(t, kind), kind);
        EXPECT_EQ(fieldTimesOf(back, UP), fieldTimesOf(t, UP));
    }
    const char* upHeadings[] = {"Green", "Yellow", "Total/Red", "Over", "Stop"};
    const char* downHeadings[] = {"Total/Red", "Green", "Yellow", "Over", "Stop"};
    for (int field = 0; field < PROGRAM_FIELDS; ++field) {
        EXPECT_STREQ(fieldHeading(UP, field), upHeadings[field]);
        EXPECT_STREQ(fieldHeading(DOWN, field), downHeadings[field]);
        EXPECT_EQ(std::string(fieldMessageName(UP, field)), std::string(upHeadings[field]) + " Time");
        EXPECT_EQ(std::string(fieldMessageName(DOWN, field)), std::string(downHeadings[field]) + " Time");
    }
}

}  // namespace
