/*
 * Drives the Edit Time dialog in a headless window through the program dialog fixture. The tests
 * cover what it shows on opening for each table kind, how the automatic name follows the fields it
 * is built from, and what the key filters let through. They also check which single message a
 * refused OK shows and what is stored when OK passes, reading the dialog's working state through
 * editDialog's m_program, m_times, m_manual and m_message. The last tests run DoModal themselves
 * and check focus, cancel, and that brushes and bitmaps live only while the dialog does.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "model/display_times.h"
#include "program_dialog_fixture.h"
#include "ui/field_look.h"
#include "ui/framework/window_styles.h"

namespace ticora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr TableKind UP = TableKind::CountUp;
constexpr TableKind DOWN = TableKind::CountDown;

// True when the control's style carries the read-only edit bit.
bool readOnly(const HeadlessWindow& w, int id) { return (w.style(id) & ui::es::READONLY) != 0; }

// Sets a field's text as pasting over its whole text would: no key filter.
void replaceText(HeadlessWindow& w, int id, const std::string& text) {
    // Selecting 0 to -1 takes the whole text, so the paste replaces it rather than inserting. The
    // ASSERT inside a void helper only leaves the helper, not the calling test.
    w.editSetSelection(id, 0, -1);
    ASSERT_TRUE(w.paste(id, text));
}

TEST_F(ProgramDialogTest, ANewProgramOpensWithAGeneratedNameInAutomaticMode) {
    // deriveProgramFromTotal(UP, 180) gives 120, 150, 180, 210 and 480 seconds, shown as MM:SS
    // with the name built from fields 1 and 3: " 2-3 ".
    HeadlessWindow& w = openEdit(deriveProgramFromTotal(UP, 180), UP);

    EXPECT_EQ(w.caption(), "Edit Time");
    EXPECT_THAT(fieldTexts(w), ElementsAre("2:00", "2:30", "3:00", "3:30", "8:00"));
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), " 2-3 ");
    EXPECT_EQ(nameOf(editDialog->m_program), " 2-3 ");
    EXPECT_TRUE(w.isChecked(IDC_AUTOMATIC_NAME));
    EXPECT_FALSE(w.isChecked(IDC_MANUAL_NAME));
    EXPECT_TRUE(readOnly(w, IDC_PROGRAM_NAME));
    EXPECT_EQ(editDialog->m_manual, 0);
    // m_times holds the five values in seconds, not the shown texts.
    EXPECT_THAT(editDialog->m_times, ElementsAre(120, 150, 180, 210, 480));
}

TEST_F(ProgramDialogTest, AManualNameIsShownAndKeptWhenTheTimesChange) {
    // The trailing 1 given to program() opens the program with a manual name, matching m_manual of
    // 1 below.
    HeadlessWindow& w = openEdit(program("ABC", 60, 120, 180, 210, 480, 1), UP);

    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), "ABC");
    EXPECT_TRUE(w.isChecked(IDC_MANUAL_NAME));
    EXPECT_FALSE(w.isChecked(IDC_AUTOMATIC_NAME));
    EXPECT_FALSE(readOnly(w, IDC_PROGRAM_NAME));
    EXPECT_EQ(editDialog->m_manual, 1);

    // Fields 1 and 3 are the ones an automatic name is built from; a manual name ignores both.
    retype(w, IDC_TIME_FIELD_1, "30");
    retype(w, IDC_TIME_FIELD_3, "9:00");
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), "ABC");
}

TEST_F(ProgramDialogTest, AStoredAutomaticNameIsShownUntilFieldOneOrThreeChanges) {
    // Without the trailing flag the stored name is automatic, but the stored text "OLD" is shown
    // as it is until a regeneration happens.
    HeadlessWindow& w = openEdit(program("OLD", 60, 120, 180, 210, 480), UP);
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), "OLD");
    EXPECT_TRUE(w.isChecked(IDC_AUTOMATIC_NAME));

    // Field 4 takes no part in the name, so "OLD" survives.
    retype(w, IDC_TIME_FIELD_4, "4:00");
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), "OLD");
    retype(w, IDC_TIME_FIELD_3, "5:00");
    // Field 1 holds 60 s and field 3 now 300 s, giving " 1-5 ".
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), " 1-5 ");
}

struct TableCase {
    const char* name;
    TableKind kind;
    std::vector<std::string> labels;
    int banner;
    // Both kinds open the same stored times, so the difference in fields comes only from how each
    // table shows them.
    std::vector<std::string> fields;  // of the stored program 0, 60, 300, 330, 600
};

// Lets gtest print the case by name in failures.
void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

class EditTimeTableTest : public ProgramDialogTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(EditTimeTableTest, ShowsTheTablesLabelsFieldOrderBannerAndLook) {
    const TableCase& c = GetParam();
    HeadlessWindow& w = openEdit(program("X", 0, 60, 300, 330, 600), c.kind);

    const int labels[] = {IDC_TIME_LABEL_1, IDC_TIME_LABEL_2, IDC_TIME_LABEL_3, IDC_TIME_LABEL_4, IDC_TIME_LABEL_5};
    std::vector<std::string> shownLabels;
    for (int id : labels) shownLabels.push_back(w.text(id));
    EXPECT_THAT(shownLabels, ElementsAreArray(c.labels));
    EXPECT_THAT(fieldTexts(w), ElementsAreArray(c.fields));

    // The banner must be a bitmap static and carry the bitmap chosen for this table kind.
    EXPECT_EQ(w.control(IDC_TABLE_BANNER).style & ui::ss::TYPEMASK, ui::ss::BITMAP);
    EXPECT_EQ(w.control(IDC_TABLE_BANNER).bitmap, c.banner);

    // Tab order: the five times, OK, Cancel, then the name.
    EXPECT_THAT(w.tabOrder(), ElementsAre(IDC_TIME_FIELD_1, IDC_TIME_FIELD_2, IDC_TIME_FIELD_3, IDC_TIME_FIELD_4,
                                          IDC_TIME_FIELD_5, ui::CONTROL_OK, ui::CONTROL_CANCEL, IDC_PROGRAM_NAME));

    // Pairs a control with the background it is expected to paint.
    struct Look {
        int id;
        ui::Colour background;
    };
    // The name field has its own background; each time field shares FIELD_BACKGROUND_TIME.
    std::vector<Look> looks{{IDC_PROGRAM_NAME, FIELD_BACKGROUND_NAME}};
    for (int id : TIME_FIELDS) looks.push_back({id, FIELD_BACKGROUND_TIME});
    for (const Look& look : looks) {
        // Puts the control id into any failure message from this pass of the loop.
        SCOPED_TRACE(look.id);
        const ui::headless::ControlState& field = w.control(look.id);
        EXPECT_EQ(field.fontFace, "Book Antiqua");
        EXPECT_EQ(field.fontPoints, 16);
        // At least one paint must have happened, so the colours checked next come from a real
        // paint.
        EXPECT_GT(field.paints, 0);
        EXPECT_EQ(field.paintedBrushColour, look.background);
        EXPECT_EQ(field.paintedTextBackground, look.background);
        EXPECT_EQ(field.paintedTextColour, ui::rgb(0, 0, 0));
    }
    // A read-only name keeps its own colour too.
    w.paint(IDC_PROGRAM_NAME);
    EXPECT_EQ(w.control(IDC_PROGRAM_NAME).paintedBrushColour, FIELD_BACKGROUND_NAME);
}

// Count Down shows times relative to Total, which is stored value 3. The fields are t3, t3-t1,
// t3-t2, t4-t3 and t5-t3, so 0, 60, 300, 330 and 600 show as 5:00, 5:00, 4:00, 0:30 and 5:00.
// Count Up shows the stored values in order.
INSTANTIATE_TEST_SUITE_P(
    Tables, EditTimeTableTest,
    ::testing::Values(TableCase{"CountUp", UP, {"Green", "Yellow", "Total/Red", "Over", "Stop"}, IDB_COUNT_UP_BANNER,
                                {"0:00", "1:00", "5:00", "5:30", "10:00"}},
                      TableCase{"CountDown", DOWN, {"Total/Red", "Green", "Yellow", "Over", "Stop"},
                                IDB_COUNT_DOWN_BANNER, {"5:00", "5:00", "4:00", "0:30", "5:00"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RegenerationCase {
    const char* name;
    TableKind kind;
    int32_t total;
    int field;
    std::string keys;                // typed after the field's text was selected
    std::vector<std::string> names;  // shown after the deleting backspace and after each key
};

// Lets gtest print the case by name in failures.
void PrintTo(const RegenerationCase& c, std::ostream* out) { *out << c.name; }

class AutomaticNameTest : public ProgramDialogTest, public ::testing::WithParamInterface<RegenerationCase> {};

TEST_P(AutomaticNameTest, FollowsEveryKeystrokeInTheFieldsItIsMadeFrom) {
    const RegenerationCase& c = GetParam();
    HeadlessWindow& w = openEdit(deriveProgramFromTotal(c.kind, c.total), c.kind);
    // The whole text is selected so the first key, a backspace, empties the field.
    w.editSetSelection(c.field, 0, -1);

    std::vector<std::string> names;
    // The backspace is prepended to the keys, so names gets one entry more than c.keys has
    // characters.
    for (char key : std::string(1, '\b') + c.keys) {
        w.type(c.field, std::string(1, key));
        names.push_back(w.text(IDC_PROGRAM_NAME));
    }

    EXPECT_THAT(names, ElementsAreArray(c.names));
    // The working copy follows the shown name, and typing in a time field never switches to manual
    // mode.
    EXPECT_EQ(nameOf(editDialog->m_program), names.back());
    EXPECT_EQ(editDialog->m_manual, 0);
}

// Only Count Up fields 1 and 3 and Count Down field 1 change the name; the other fields leave it
// as it was after each key. For Count Down total, typing 5, 5:, 5:3 and 5:30 gives " 0:05 ", "
// 5:00 ", " 5:03 " and " 5:30 ".
INSTANTIATE_TEST_SUITE_P(
    Fields, AutomaticNameTest,
    ::testing::Values(
        RegenerationCase{"CountUpGreen", UP, 180, IDC_TIME_FIELD_1, "30", {"", " 3:-3 ", "30:-3 "}},
        RegenerationCase{"CountUpTotal", UP, 180, IDC_TIME_FIELD_3, "15:0", {"", "", "", " 2-15", " 2-15"}},
        RegenerationCase{"CountUpYellowIsNotUsed", UP, 180, IDC_TIME_FIELD_2, "2:4", {" 2-3 ", " 2-3 ", " 2-3 ", " 2-3 "}},
        RegenerationCase{"CountUpOverIsNotUsed", UP, 180, IDC_TIME_FIELD_4, "9", {" 2-3 ", " 2-3 "}},
        RegenerationCase{"CountDownTotal", DOWN, 600, IDC_TIME_FIELD_1, "5:30", {" ", " 0:05 ", " 5:00 ", " 5:03 ", " 5:30 "}},
        RegenerationCase{"CountDownYellowIsNotUsed", DOWN, 600, IDC_TIME_FIELD_3, "2:00", {"10:00 ", "10:00 ", "10:00 ", "10:00 ", "10:00 "}},
        RegenerationCase{"CountDownGreenIsNotUsed", DOWN, 600, IDC_TIME_FIELD_2, "9", {"10:00 ", "10:00 "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramDialogTest, SwitchingModesKeepsTheNameUntilTheNextRelevantChange) {
    HeadlessWindow& w = openEdit(deriveProgramFromTotal(UP, 180), UP);

    // Choosing manual mode makes the name editable and stops regeneration, so the field 1 change
    // below leaves " 2-3 ".
    ASSERT_TRUE(w.click(IDC_MANUAL_NAME));
    EXPECT_TRUE(w.isChecked(IDC_MANUAL_NAME));
    EXPECT_FALSE(w.isChecked(IDC_AUTOMATIC_NAME));
    EXPECT_FALSE(readOnly(w, IDC_PROGRAM_NAME));
    EXPECT_EQ(editDialog->m_manual, 1);
    retype(w, IDC_TIME_FIELD_1, "1:00");
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), " 2-3 ");

    // Going back to automatic does not regenerate at once; the name waits for the next change to
    // field 1 or 3.
    ASSERT_TRUE(w.click(IDC_AUTOMATIC_NAME));
    EXPECT_TRUE(w.isChecked(IDC_AUTOMATIC_NAME));
    EXPECT_FALSE(w.isChecked(IDC_MANUAL_NAME));
    EXPECT_TRUE(readOnly(w, IDC_PROGRAM_NAME));
    EXPECT_EQ(editDialog->m_manual, 0);
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), " 2-3 ");

    retype(w, IDC_TIME_FIELD_3, "4:00");
    // Field 1 now holds 1:00 and field 3 4:00, giving " 1-4 ".
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), " 1-4 ");
}

TEST_F(ProgramDialogTest, TheKeyFiltersStopTypedCharactersButNotPastedText) {
    HeadlessWindow& w = openEdit(deriveProgramFromTotal(UP, 180), UP);

    // Letters and the space are refused as they are typed, leaving only digits and the colon.
    retype(w, IDC_TIME_FIELD_2, "1a:3b0 ");
    EXPECT_EQ(w.text(IDC_TIME_FIELD_2), "1:30");
    retype(w, IDC_TIME_FIELD_2, "12:3456");
    // The seventh typed character is refused.
    EXPECT_EQ(w.text(IDC_TIME_FIELD_2), "12:345");

    // Read-only while the name is generated: nothing typed arrives.
    w.editSetSelection(IDC_PROGRAM_NAME, 0, -1);
    w.type(IDC_PROGRAM_NAME, "\b12");
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), " 2-3 ");
    EXPECT_EQ(editDialog->m_manual, 0);

    w.click(IDC_MANUAL_NAME);
    retype(w, IDC_PROGRAM_NAME, "Go-1:a^b_c9");
    // Several typed characters are refused, leaving seven.
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), "-1:ab_c");

    // A paste passes no key filter, so letters land in the field; it is OK that refuses them (see
    // PastedLetters).
    replaceText(w, IDC_TIME_FIELD_2, "abc");
    EXPECT_EQ(w.text(IDC_TIME_FIELD_2), "abc");
}

TEST_F(ProgramDialogTest, TypingTheNameInManualModeStoresItAsManual) {
    HeadlessWindow& w = openEdit(deriveProgramFromTotal(UP, 180), UP);
    // The name can only be typed once manual mode has made the field editable.
    w.click(IDC_MANUAL_NAME);
    retype(w, IDC_PROGRAM_NAME, "ab1");
    EXPECT_EQ(editDialog->m_manual, 1);

    ASSERT_TRUE(w.click(ui::CONTROL_OK));

    EXPECT_TRUE(w.ended());
    EXPECT_EQ(w.result(), ui::CONTROL_OK);
    // The stored program keeps the unchanged times and carries the manual flag 1.
    EXPECT_EQ(editDialog->m_program, program("ab1", 120, 150, 180, 210, 480, 1));
}

TEST_F(ProgramDialogTest, TheGeneratedNameIsStoredAsAutomatic) {
    // Starts from a manual name, then returns to automatic so the change to field 1 regenerates
    // it.
    HeadlessWindow& w = openEdit(program("1:30", 90, 100, 110, 120, 130, 1), UP);
    w.click(IDC_AUTOMATIC_NAME);
    retype(w, IDC_TIME_FIELD_1, "45");

    ASSERT_TRUE(w.click(ui::CONTROL_OK));

    EXPECT_TRUE(w.ended());
    // The regenerated name is stored with flag 0, and field 1's 45 becomes 45 seconds.
    EXPECT_EQ(editDialog->m_program, program("45:-1 ", 45, 100, 110, 120, 130, 0));
}

struct ConfirmCase {
    const char* name;
    TableKind kind;
    TimeProgram start;
    std::vector<std::pair<int, std::string>> texts;  // pasted over a field's whole text, in order
    const char* message;                              // nullptr: OK passes
    TimeProgram stored;                               // when it passes
};

void PrintTo(const ConfirmCase& c, std::ostream* out) { *out << c.name; }

class ConfirmTest : public ProgramDialogTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, RefusesWithTheOneMessageOrStoresTheProgram) {
    const ConfirmCase& c = GetParam();
    HeadlessWindow& w = openEdit(c.start, c.kind);
    for (const auto& [id, text] : c.texts) {
        // The name is read-only in automatic mode, so manual mode is chosen before its text is
        // pasted.
        if (id == IDC_PROGRAM_NAME) w.click(IDC_MANUAL_NAME);
        replaceText(w, id, text);
    }
    // Kept so a refused OK can be shown to leave every field as it was typed.
    const std::vector<std::string> typed = fieldTexts(w);
    const std::string typedName = w.text(IDC_PROGRAM_NAME);

    w.click(ui::CONTROL_OK);

    // A null message marks a case that must pass without any message box.
    if (!c.message) {
        EXPECT_TRUE(backend.messages.empty());
        EXPECT_TRUE(w.ended());
        EXPECT_EQ(w.result(), ui::CONTROL_OK);
        EXPECT_EQ(editDialog->m_program, c.stored);
        return;
    }
    // Exactly one message box is shown, captioned "Invalid Input", with only an OK button, and the
    // dialog stays open.
    EXPECT_THAT(shown(), ElementsAre(std::make_pair(std::string(c.message), std::string("Invalid Input"))));
    EXPECT_EQ(backend.messages.front().buttons, ui::MessageButtons::Ok);
    EXPECT_FALSE(w.ended());
    EXPECT_EQ(editDialog->m_message, c.message);
    EXPECT_EQ(fieldTexts(w), typed);
    EXPECT_EQ(w.text(IDC_PROGRAM_NAME), typedName);
    // Only the generated name reaches the working copy before OK passes.
    TimeProgram unchanged = c.start;
    // Takes the generated name into the start program, so the comparison shows that nothing else
    // changed.
    storeName(unchanged, nameOf(editDialog->m_program));
    EXPECT_EQ(editDialog->m_program, unchanged);
}

// Holds 120, 150, 180, 210 and 480 seconds, as StopAtTheLimit's stored program shows.
const TimeProgram COUNT_UP_3_MIN = deriveProgramFromTotal(TableKind::CountUp, 180);
// As a Count Down program this shows 5:00, 5:00, 1:00, 0:30 and 5:00.
const TimeProgram COUNT_DOWN_5_MIN = program("X", 0, 240, 300, 330, 600);

// The empty name message comes before range messages, and emptying every field empties the
// automatic name too. 99:59 passes while 100:00 is refused. A program derived from 5999 s puts
// Over at 5999 + 30 = 6029 s, past the limit. In Count Down the fields map back through Total, so
// 90:00 and 10:00 in fields 1 and 3 store 5400 - 600 = 4800.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ConfirmTest,
    ::testing::Values(
        ConfirmCase{"AllEmpty",
                    UP,
                    COUNT_UP_3_MIN,
                    {{IDC_TIME_FIELD_1, ""},
                     {IDC_TIME_FIELD_2, ""},
                     {IDC_TIME_FIELD_3, ""},
                     {IDC_TIME_FIELD_4, ""},
                     {IDC_TIME_FIELD_5, ""}},
                    "Invalid input! Program name may not be empty!",
                    {}},
        ConfirmCase{"GreenAfterYellow",
                    UP,
                    COUNT_UP_3_MIN,
                    {{IDC_TIME_FIELD_2, "1:00"}},
                    "Invalid input!  Green Time must be less than or equal to Yellow Time!",
                    {}},
        ConfirmCase{"StopTooLong", UP, COUNT_UP_3_MIN, {{IDC_TIME_FIELD_5, "100:00"}},
                    "Stop Time must be less than 99 minutes and 59 seconds!", {}},
        ConfirmCase{"StopAtTheLimit", UP, COUNT_UP_3_MIN, {{IDC_TIME_FIELD_5, "99:59"}}, nullptr,
                    program(" 2-3 ", 120, 150, 180, 210, 5999)},
        ConfirmCase{"PastedLetters", UP, COUNT_UP_3_MIN, {{IDC_TIME_FIELD_4, "abc"}},
                    "Over Time must be a valid time in the form MM:SS", {}},
        ConfirmCase{"NameColonTooLate", UP, COUNT_UP_3_MIN, {{IDC_PROGRAM_NAME, "123:4"}},
                    "Invalid input! Program name could not be translated to Ticora.", {}},
        ConfirmCase{"PastedCommentMark", UP, COUNT_UP_3_MIN, {{IDC_PROGRAM_NAME, ";12"}},
                    "Invalid input! Program name could not be translated to Ticora.", {}},
        ConfirmCase{"PastedLineBreak", UP, COUNT_UP_3_MIN, {{IDC_PROGRAM_NAME, "1\r\n2"}},
                    "Invalid input! Program name could not be translated to Ticora.", {}},
        ConfirmCase{"EmptyNameWinsOverRange", UP, COUNT_UP_3_MIN,
                    {{IDC_PROGRAM_NAME, ""}, {IDC_TIME_FIELD_5, "100:00"}},
                    "Invalid input! Program name may not be empty!", {}},
        ConfirmCase{"FullLengthName", UP, COUNT_UP_3_MIN, {{IDC_PROGRAM_NAME, "1:2:345"}}, nullptr,
                    program("1:2:345", 120, 150, 180, 210, 480, 1)},
        ConfirmCase{"CountDownEqualTimes", DOWN, COUNT_DOWN_5_MIN,
                    {{IDC_TIME_FIELD_2, "5:00"}, {IDC_TIME_FIELD_4, "0:30"}, {IDC_TIME_FIELD_5, "0:30"}}, nullptr,
                    program("X", 0, 240, 300, 330, 330)},
        ConfirmCase{"CountDownGreenAboveTotal", DOWN, COUNT_DOWN_5_MIN, {{IDC_TIME_FIELD_2, "5:01"}},
                    "Invalid input! Green time must be less than Total time!", {}},
        ConfirmCase{"CountDownLongProgram",
                    DOWN,
                    COUNT_DOWN_5_MIN,
                    {{IDC_TIME_FIELD_1, "90:00"},
                     {IDC_TIME_FIELD_2, "90:00"},
                     {IDC_TIME_FIELD_3, "10:00"},
                     {IDC_TIME_FIELD_4, "20:00"},
                     {IDC_TIME_FIELD_5, "30:00"}},
                    nullptr,
                    program("90:00 ", 0, 4800, 5400, 6600, 7200)},
        ConfirmCase{"DerivedFromTheLongestTotal", UP, deriveProgramFromTotal(TableKind::CountUp, 5999), {},
                    "Over Time must be less than 99 minutes and 59 seconds!", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The second OK still has the order fault in field 2 but shows the range message for field 5, so
// the range check is decided first.
TEST_F(ProgramDialogTest, ARangeFailureAfterAnOrderFailureShowsTheRangeMessage) {
    HeadlessWindow& w = openEdit(COUNT_DOWN_5_MIN, DOWN);
    replaceText(w, IDC_TIME_FIELD_2, "5:01");
    w.click(ui::CONTROL_OK);
    replaceText(w, IDC_TIME_FIELD_5, "100:00");
    w.click(ui::CONTROL_OK);
    replaceText(w, IDC_TIME_FIELD_5, "5:00");
    replaceText(w, IDC_TIME_FIELD_2, "4:00");
    w.click(ui::CONTROL_OK);

    EXPECT_THAT(shown(), ElementsAre(std::make_pair(std::string("Invalid input! Green time must be less than Total time!"),
                                                    std::string("Invalid Input")),
                                     std::make_pair(std::string("Stop Time must be less than 99 minutes and 59 seconds!"),
                                                    std::string("Invalid Input"))));
    EXPECT_TRUE(w.ended());
    // With field 2 at 4:00, stored value 1 becomes 300 - 240 = 60, while the others stay as they
    // were.
    EXPECT_EQ(editDialog->m_program, program("X", 60, 240, 300, 330, 600));
}

TEST_F(ProgramDialogTest, ARunOpensOnFieldOneAndCancelStoresNothing) {
    int focus = 0;
    ui::TextSelection selection;
    // The hook runs inside DoModal once the dialog is up. It records the opening focus and
    // selection, changes field 5 and cancels.
    backend.onModal(IDD_EDIT_TIME, [&](HeadlessWindow& w) {
        focus = w.focus();
        selection = w.editSelection(IDC_TIME_FIELD_1);
        retype(w, IDC_TIME_FIELD_5, "9:00");
        w.click(ui::CONTROL_CANCEL);
    });
    const TimeProgram start = program("ABC", 60, 120, 180, 210, 480, 1);
    CEditTimeDlg dialog;
    dialog.m_program = start;
    dialog.m_kind = UP;
    // No brush exists before DoModal; the dialog creates them when it opens.
    EXPECT_EQ(backend.liveBrushes(), 0);

    EXPECT_EQ(dialog.DoModal(), ui::CONTROL_CANCEL);

    EXPECT_EQ(focus, IDC_TIME_FIELD_1);
    // The selection covers all four characters of field 1's "1:00".
    EXPECT_EQ(selection, (ui::TextSelection{0, 4}));
    // Cancel leaves the caller's program as it was set, despite the edit to field 5.
    EXPECT_EQ(dialog.m_program, start);
    EXPECT_THAT(backend.modalRuns, ElementsAre(IDD_EDIT_TIME));
}

TEST_F(ProgramDialogTest, TheFieldsBrushesTheFontAndTheBannersGoWithTheDialog) {
    {
        CEditTimeDlg dialog;
        dialog.m_program = deriveProgramFromTotal(DOWN, 60);
        dialog.m_kind = DOWN;
        backend.onModal(IDD_EDIT_TIME, [this](HeadlessWindow& w) {
            // While the dialog runs, the brushes number PROGRAM_FIELDS + 1 and two bitmaps are
            // live, even though only one banner is shown.
            EXPECT_EQ(backend.liveBrushes(), PROGRAM_FIELDS + 1);
            EXPECT_EQ(backend.liveBitmaps(), 2);
            w.click(ui::CONTROL_OK);
        });
        EXPECT_EQ(dialog.DoModal(), ui::CONTROL_OK);
    }
    // Once the inner scope has destroyed the dialog, no brush or bitmap remains.
    EXPECT_EQ(backend.liveBrushes(), 0);
    EXPECT_EQ(backend.liveBitmaps(), 0);
}

}  // namespace
}  // namespace ticora::test
