/*
 * Runs validateProgramInput over a table of cases. Each case gives a table kind, five field times,
 * a name and the one message expected, and an empty message means the input passes. The cases fix
 * the precedence: the name is checked first, then each field's validity and its 99:59 limit in
 * field order, and only then the ordering rules of the kind. Count Up wants every field no later
 * than the next, from Green through Stop. Count Down, whose first field is Total/Red, compares
 * green with total, yellow with green and over with stop, and lets equal times pass despite the
 * wording of its messages.
 */
#include "model/program_input_check.h"
#include "model/time_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr TableKind UP = TableKind::CountUp;
constexpr TableKind DOWN = TableKind::CountDown;
// An empty or unparsable field reaches the check as TIME_INVALID and draws the "valid time"
// message for that field, as does a negative time such as a pasted -5.
constexpr int32_t NONE = TIME_INVALID;

// An expected message of the empty string means the check must pass.
const char* const PASSES = "";

TEST(ValidateProgramInput, GivesTheOneMessageOfTheFirstFailureByPrecedence) {
    // In the rows, {120, 60, 30, 40, 7000} fails on the Stop limit rather than on Green after
    // Yellow, because range comes before order. With an empty name even a 6000 Stop yields
    // NAME_EMPTY_MESSAGE, while a single blank counts as a name. A leading ';' or a line break
    // makes a name untranslatable, but a later ';' is kept. For Count Down the 99:59 limit applies
    // to the five given values, so 5400 and 5400 pass.
    struct Case {
        const char* what;
        TableKind kind;
        FieldTimes times;
        std::string name;
        const char* message;
    } cases[] = {
        {"count up in order", UP, {60, 120, 180, 210, 480}, "1-3", PASSES},
        {"all equal", UP, {0, 0, 0, 0, 0}, "0:_0", PASSES},
        {"stop at 99:59", UP, {10, 20, 30, 40, 5999}, "X", PASSES},
        {"stop at 100:00", UP, {10, 20, 30, 40, 6000}, "X",
         "Stop Time must be less than 99 minutes and 59 seconds!"},
        {"first field out of range wins", UP, {NONE, 20, 30, 40, 6000}, "X",
         "Green Time must be a valid time in the form MM:SS"},
        {"empty field", UP, {10, 20, 30, NONE, 50}, "X", "Over Time must be a valid time in the form MM:SS"},
        {"pasted negative", UP, {10, -5, 30, 40, 50}, "X", "Yellow Time must be a valid time in the form MM:SS"},
        {"range before order", UP, {120, 60, 30, 40, 7000}, "X",
         "Stop Time must be less than 99 minutes and 59 seconds!"},
        {"green after yellow", UP, {120, 60, 180, 210, 480}, "X",
         "Invalid input!  Green Time must be less than or equal to Yellow Time!"},
        {"first pair out of order wins", UP, {10, 20, 300, 200, 100}, "X",
         "Invalid input!  Total/Red Time must be less than or equal to Over Time!"},
        {"over after stop", UP, {10, 20, 30, 60, 50}, "X",
         "Invalid input!  Over Time must be less than or equal to Stop Time!"},
        {"empty name wins over range", UP, {10, 20, 30, 40, 6000}, "", NAME_EMPTY_MESSAGE},
        {"empty name wins over order", DOWN, {10, 20, 30, 40, 50}, "", NAME_EMPTY_MESSAGE},
        {"untranslatable name", UP, {10, 20, 30, 40, 50}, "123:4", NAME_UNTRANSLATABLE_MESSAGE},
        {"untranslatable name wins over range", UP, {NONE, NONE, NONE, NONE, NONE}, "123456",
         NAME_UNTRANSLATABLE_MESSAGE},
        {"a blank is a name", DOWN, {NONE, 20, 30, 40, 50}, " ",
         "Total/Red Time must be a valid time in the form MM:SS"},
        {"pasted comment mark", UP, {10, 20, 30, 40, 50}, ";AB", NAME_UNTRANSLATABLE_MESSAGE},
        {"pasted line break", UP, {10, 20, 30, 40, 50}, "A\r\nB", NAME_UNTRANSLATABLE_MESSAGE},
        {"semicolon later is stored", UP, {10, 20, 30, 40, 50}, "A;B", PASSES},
        {"count down equal times pass", DOWN, {300, 300, 60, 30, 30}, "X", PASSES},
        {"count down green above total", DOWN, {300, 301, 60, 30, 300}, "X",
         "Invalid input! Green time must be less than Total time!"},
        {"count down yellow above green", DOWN, {300, 200, 201, 30, 300}, "X",
         "Invalid input! Yellow time must be less than Green time!"},
        {"count down over above stop", DOWN, {300, 200, 100, 31, 30}, "X",
         "Invalid input! Over time must be less than Stop time!"},
        {"count down green checked before over", DOWN, {300, 400, 500, 60, 30}, "X",
         "Invalid input! Green time must be less than Total time!"},
        {"count down yellow checked before over", DOWN, {300, 200, 201, 31, 30}, "X",
         "Invalid input! Yellow time must be less than Green time!"},
        {"count down range after an order failure", DOWN, {300, 400, 60, 30, 6000}, "X",
         "Stop Time must be less than 99 minutes and 59 seconds!"},
        {"count down names its first field", DOWN, {6000, 20, 30, 40, 50}, "X",
         "Total/Red Time must be less than 99 minutes and 59 seconds!"},
        {"count down stored times may pass 99:59", DOWN, {5400, 5400, 600, 1200, 1800}, "X", PASSES},
    };
    for (const Case& c : cases) {
        const ProgramInputCheck check = validateProgramInput(c.kind, c.times, c.name);
        // Both results are compared: passed must be true exactly when no message is expected, and
        // a passing check must still carry the empty message.
        EXPECT_EQ(check.passed, std::string(c.message).empty()) << c.what;
        EXPECT_EQ(check.message, c.message) << c.what;
    }
}

}  // namespace
