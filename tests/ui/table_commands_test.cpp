/*
 * Tests the main window's program-table commands: selection-driven enabling of the row buttons,
 * move up and down, delete with confirmation, edit by button or double-click, add through a
 * total-time dialog followed by the edit dialog, the full-table case, and tooltips.
 * TableCommandsTest's openWith writes numbered programs into the config's table and shows the
 * matching tab. Its helpers then read the list's names and selected rows back for comparison with
 * the config. The parameterized suites describe each scenario with a case struct whose PrintTo and
 * name lambda label the test by its name field.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "main_window_fixture.h"
#include "model/new_program.h"
#include "ui/edit_time_dlg.h"

namespace ticora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Short aliases for the two table kinds, used by every case struct below.
constexpr TableKind UP = TableKind::CountUp;
constexpr TableKind DOWN = TableKind::CountDown;
// The four commands that act on a selected row; the tests expect them enabled or disabled
// together.
constexpr int ROW_COMMANDS[] = {IDC_EDIT_PROGRAM, IDC_DELETE_PROGRAM, IDC_MOVE_UP, IDC_MOVE_DOWN};

// The name of program i, for example nameAt(3) is "P3"; list rows and table slots are compared by
// these names.
std::string nameAt(int i) { return "P" + std::to_string(i); }

// Programs P0, P1, ... with distinct, ordered times.
std::vector<TimeProgram> programs(int count) {
    std::vector<TimeProgram> out;
    // Each program gets three times that grow with i, so rows stay distinct after a move. For i =
    // 1 the list shows "0:00", "0:10", "0:21", "0:31", "0:41".
    for (int i = 0; i < count; ++i) out.push_back(program(nameAt(i), 0, 10, 20 + i, 30 + i, 40 + i));
    return out;
}

// The names programs(count) would produce, in slot order; used as the expected list before any
// command.
std::vector<std::string> names(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(nameAt(i));
    return out;
}

class TableCommandsTest : public MainWindowTest {
protected:
    // The window showing the tab of kind with count programs in its table.
    HeadlessWindow& openWith(TableKind kind, int count) {
        HeadlessWindow& w = open();
        // Slot i of the chosen table receives Pi. Slots from count upward keep whatever the
        // fixture put there.
        for (int i = 0; i < count; ++i) tableOf(config(), kind)[static_cast<size_t>(i)] = programs(count)[static_cast<size_t>(i)];
        // Selecting tab 1 shows the count-down table. Otherwise fillList refills the shown list so
        // it picks up the programs just written.
        if (kind == DOWN)
            w.selectTab(IDC_TABLE_TABS, 1);
        else
            dialog->fillList();
        return w;
    }

    // Only column 0, the program name, is collected from each list row.
    std::vector<std::string> listedNames(const HeadlessWindow& w) const {
        std::vector<std::string> out;
        for (const auto& row : w.rows(IDC_PROGRAM_LIST)) out.push_back(row[0]);
        return out;
    }

    // Starts from -1 and follows listNextSelected until it returns a negative row, so every
    // selected row is returned in ascending order.
    std::vector<int> selectedRows(const HeadlessWindow& w) const {
        std::vector<int> out;
        for (int row = w.listNextSelected(IDC_PROGRAM_LIST, -1); row >= 0;
             row = w.listNextSelected(IDC_PROGRAM_LIST, row))
            out.push_back(row);
        return out;
    }

    // Streaming the id makes a failure name which command had the wrong state.
    static void expectRowCommands(const HeadlessWindow& w, bool enabled) {
        for (int id : ROW_COMMANDS) EXPECT_EQ(w.isEnabled(id), enabled) << id;
    }
};

TEST_F(TableCommandsTest, TheRowCommandsFollowTheSelection) {
    HeadlessWindow& w = openWith(UP, 3);
    // With no row selected, only the add command is usable.
    expectRowCommands(w, false);
    EXPECT_TRUE(w.isEnabled(IDC_ADD_PROGRAM));

    ASSERT_TRUE(w.selectRow(IDC_PROGRAM_LIST, 2));
    expectRowCommands(w, true);
    EXPECT_EQ(dialog->selectedRow(), 2);

    // A single click changes nothing by itself.
    ui::Notification click;
    click.code = ui::code::LIST_CLICK;
    click.item = 0;
    intptr_t result = 7;
    EXPECT_TRUE(dialog->OnNotify(IDC_PROGRAM_LIST, click, result));
    EXPECT_EQ(dialog->selectedRow(), 2);

    // A rewritten row's text clears the selection until the next one.
    w.listSetCell(IDC_PROGRAM_LIST, 1, 0, "X");
    EXPECT_EQ(dialog->selectedRow(), -1);
    expectRowCommands(w, false);

    // Switching tabs drops the selection and the row commands, and leaves the focus on the list.
    w.selectRow(IDC_PROGRAM_LIST, 1);
    ASSERT_TRUE(w.selectTab(IDC_TABLE_TABS, 1));
    EXPECT_EQ(dialog->selectedRow(), -1);
    expectRowCommands(w, false);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
}

struct MoveCase {
    const char* name;
    TableKind kind;
    int count;
    int row;
    int command;
    // An empty order is expanded by the test body to the identity order with the row and selected
    // positions swapped.
    std::vector<int> order;  // the programs' numbers after the move; none: the two rows swapped
    // The row expected to be selected after the command, both in the list and in the dialog.
    int selected;
    // Whether the config's tablesChanged flag is set. Moves past either end of the table are
    // no-ops and leave it false.
    bool changed;
};

// gtest prints parameters through this overload, so failures show the case name instead of raw
// bytes.
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

class MoveTest : public TableCommandsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, MovesTheSelectedProgramOneRowAndKeepsItSelected) {
    const MoveCase& c = GetParam();
    HeadlessWindow& w = openWith(c.kind, c.count);
    w.selectRow(IDC_PROGRAM_LIST, c.row);
    // Focus is moved away first, so the later check proves the command puts it back on the list.
    w.setFocus(IDC_ADD_PROGRAM);

    ASSERT_TRUE(w.click(c.command));

    std::vector<int> order = c.order;
    // Worked example for FullTableDownToTheLast: order 0..63, then positions 62 and 63 swap, so
    // P63 is row 62 and P62 is row 63.
    if (order.empty()) {
        for (int i = 0; i < c.count; ++i) order.push_back(i);
        std::swap(order[static_cast<size_t>(c.row)], order[static_cast<size_t>(c.selected)]);
    }
    std::vector<std::string> expected;
    for (int i : order) expected.push_back(nameAt(i));
    EXPECT_THAT(listedNames(w), ElementsAreArray(expected));
    // The stored table must match the list slot for slot, not only the visible rows.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(nameOf(tableOf(config(), c.kind)[i]), expected[i]);
    EXPECT_THAT(selectedRows(w), ElementsAre(c.selected));
    EXPECT_EQ(dialog->selectedRow(), c.selected);
    expectRowCommands(w, true);
    EXPECT_EQ(config().tablesChanged, c.changed);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
    // The list's selection mark and scroll target are checked only when something moved.
    // ensuredPartialOk false means the moved row must be made fully visible.
    if (c.changed) {
        EXPECT_EQ(w.control(IDC_PROGRAM_LIST).selectionMark, c.selected);
        EXPECT_EQ(w.control(IDC_PROGRAM_LIST).ensuredVisible, c.selected);
        EXPECT_FALSE(w.control(IDC_PROGRAM_LIST).ensuredPartialOk);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MoveTest,
    ::testing::Values(MoveCase{"UpFromTheMiddle", UP, 3, 1, IDC_MOVE_UP, {1, 0, 2}, 0, true},
                      MoveCase{"UpOnRowZero", UP, 3, 0, IDC_MOVE_UP, {0, 1, 2}, 0, false},
                      MoveCase{"DownFromTheFirst", UP, 3, 0, IDC_MOVE_DOWN, {1, 0, 2}, 1, true},
                      MoveCase{"DownOnTheLastRow", UP, 3, 2, IDC_MOVE_DOWN, {0, 1, 2}, 2, false},
                      MoveCase{"CountDownUpFromTheLast", DOWN, 4, 3, IDC_MOVE_UP, {0, 1, 3, 2}, 2, true},
                      MoveCase{"CountDownDownOnTheLastRow", DOWN, 4, 3, IDC_MOVE_DOWN, {0, 1, 2, 3}, 3, false},
                      MoveCase{"FullTableDownToTheLast", UP, 64, 62, IDC_MOVE_DOWN, {}, 63, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableCommandsTest, MovesShowTheMovedProgramsTimes) {
    HeadlessWindow& w = openWith(UP, 2);
    w.selectRow(IDC_PROGRAM_LIST, 1);
    w.click(IDC_MOVE_UP);
    // Each row's times travel with its name: P1, now on top, keeps the times 20+1, 30+1 and 40+1.
    EXPECT_THAT(w.rows(IDC_PROGRAM_LIST), ElementsAre(ElementsAre("P1", "0:00", "0:10", "0:21", "0:31", "0:41"),
                                                      ElementsAre("P0", "0:00", "0:10", "0:20", "0:30", "0:40")));
}

struct DeleteCase {
    const char* name;
    TableKind kind;
    int count;
    int row;
    // The message-box answer queued for the delete confirmation.
    int answer;
};

void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }

class DeleteTest : public TableCommandsTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteTest, AsksAndOnYesRemovesTheRowMovingTheRestUp) {
    const DeleteCase& c = GetParam();
    HeadlessWindow& w = openWith(c.kind, c.count);
    w.selectRow(IDC_PROGRAM_LIST, c.row);
    w.setFocus(IDC_ADD_PROGRAM);
    // Queues the answer that the confirmation box will receive when it is shown.
    backend.answerMessages({c.answer});

    ASSERT_TRUE(w.click(IDC_DELETE_PROGRAM));

    EXPECT_THAT(shown(), ElementsAre(std::make_pair(std::string("Are you sure you wish to delete this time program?"),
                                                    std::string("Confirm Delete"))));
    EXPECT_EQ(backend.messages.front().buttons, ui::MessageButtons::YesNo);
    std::vector<std::string> expected = names(c.count);
    // On No, the list, the change flag, the focus on the add button and the selected row all stay
    // as they were.
    if (c.answer == ui::ANSWER_NO) {
        EXPECT_THAT(listedNames(w), ElementsAreArray(expected));
        EXPECT_FALSE(config().tablesChanged);
        EXPECT_EQ(w.focus(), IDC_ADD_PROGRAM);
        EXPECT_EQ(dialog->selectedRow(), c.row);
        return;
    }
    // The remaining names close up, for example deleting row 1 of P0 P1 P2 lists P0 P2.
    expected.erase(expected.begin() + c.row);
    EXPECT_THAT(listedNames(w), ElementsAreArray(expected));
    EXPECT_EQ(dialog->listedCount(), c.count - 1);
    // The last slot becomes empty even in a full table, so the rows moved up rather than leaving a
    // hole at the deleted row.
    EXPECT_EQ(tableOf(config(), c.kind)[TABLE_SLOTS - 1], EMPTY_PROGRAM);
    EXPECT_TRUE(config().tablesChanged);
    // A delete clears the selection, which disables the row commands.
    EXPECT_EQ(dialog->selectedRow(), -1);
    expectRowCommands(w, false);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteTest,
    ::testing::Values(DeleteCase{"FirstOfAFullTable", UP, 64, 0, ui::ANSWER_YES},
                      DeleteCase{"LastOfAFullTable", UP, 64, 63, ui::ANSWER_YES},
                      DeleteCase{"MiddleCountDown", DOWN, 3, 1, ui::ANSWER_YES},
                      DeleteCase{"OnlyProgram", DOWN, 1, 0, ui::ANSWER_YES},
                      DeleteCase{"AnsweredNo", UP, 3, 1, ui::ANSWER_NO}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableCommandsTest, EditOfAnEmptyTableOpensNothing) {
    HeadlessWindow& w = openWith(UP, 0);
    // The edit button is forced on although no row exists, to reach the command with an empty
    // table.
    w.enable(IDC_EDIT_PROGRAM, true);

    ASSERT_TRUE(w.click(IDC_EDIT_PROGRAM));

    // No edit dialog runs. The selected row reads 0 even though the table has no row 0, and
    // nothing changes.
    EXPECT_THAT(backend.modalRuns, IsEmpty());
    EXPECT_EQ(dialog->selectedRow(), 0);
    EXPECT_FALSE(config().tablesChanged);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
}

struct EditCase {
    const char* name;
    TableKind kind;
    bool doubleClick;
    bool confirm;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditTest : public TableCommandsTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTest, EditsACopyOfTheRowsProgramAndStoresItOnOk) {
    const EditCase& c = GetParam();
    HeadlessWindow& w = openWith(c.kind, 3);
    const TimeProgram before = tableOf(config(), c.kind)[1];
    std::string opened;
    // Starts as the other kind, so the check proves the dialog was given the row's table kind.
    TableKind openedKind = c.kind == UP ? DOWN : UP;
    // Runs when the edit dialog is shown. It records the name and kind, turns on the manual name,
    // selects the whole name, and types a backspace and then "EE" to replace it. It then closes
    // with OK or Cancel.
    backend.onModal(IDD_EDIT_TIME, [&](HeadlessWindow& edit) {
        opened = edit.text(IDC_PROGRAM_NAME);
        openedKind = static_cast<CEditTimeDlg&>(edit.dialog()).m_kind;
        edit.click(IDC_MANUAL_NAME);
        edit.editSetSelection(IDC_PROGRAM_NAME, 0, -1);
        edit.type(IDC_PROGRAM_NAME, "\bEE");
        edit.click(c.confirm ? ui::CONTROL_OK : ui::CONTROL_CANCEL);
    });
    w.selectRow(IDC_PROGRAM_LIST, 1);

    if (c.doubleClick)
        ASSERT_TRUE(w.doubleClickRow(IDC_PROGRAM_LIST, 1));
    else
        ASSERT_TRUE(w.click(IDC_EDIT_PROGRAM));

    EXPECT_THAT(backend.modalRuns, ElementsAre(IDD_EDIT_TIME));
    EXPECT_EQ(opened, "P1");
    EXPECT_EQ(openedKind, c.kind);
    // Only the name and manualName may differ from the original, and only on OK. On Cancel the
    // slot is untouched, so the dialog worked on a copy.
    TimeProgram expected = before;
    if (c.confirm) {
        storeName(expected, "EE");
        expected.manualName = 1;
    }
    EXPECT_EQ(tableOf(config(), c.kind)[1], expected);
    EXPECT_EQ(config().tablesChanged, c.confirm);
    // The list row is rewritten from the stored program, so it shows "EE" only after OK.
    EXPECT_EQ(listedNames(w)[1], c.confirm ? "EE" : "P1");
    EXPECT_THAT(selectedRows(w), ElementsAre(1));
    EXPECT_EQ(dialog->selectedRow(), 1);
    expectRowCommands(w, true);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
}

INSTANTIATE_TEST_SUITE_P(Ways, EditTest,
                         ::testing::Values(EditCase{"ButtonOk", UP, false, true},
                                           EditCase{"ButtonCancel", UP, false, false},
                                           EditCase{"DoubleClickCountDownOk", DOWN, true, true},
                                           EditCase{"DoubleClickCancel", UP, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks a double-click notification that carries no item: the window hit-tests the point to find
// a row.
TEST_F(TableCommandsTest, ADoubleClickWithoutAnItemFindsTheRowUnderThePoint) {
    HeadlessWindow& w = openWith(UP, 3);
    w.setFocus(IDC_ADD_PROGRAM);
    std::vector<std::string> opened;
    backend.onModal(IDD_EDIT_TIME, [&](HeadlessWindow& edit) { opened.push_back(edit.text(IDC_PROGRAM_NAME)); });

    ui::Notification miss;
    miss.code = ui::code::LIST_DOUBLE_CLICK;
    miss.item = -1;
    // A point with no row under it opens nothing, and the focus stays on the add button.
    miss.point = ui::Point{20, 300};  // below the rows
    intptr_t result = 7;
    EXPECT_TRUE(dialog->OnNotify(IDC_PROGRAM_LIST, miss, result));
    // The handler overwrites the preset 7 with 0 in the result.
    EXPECT_EQ(result, 0);
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_EQ(w.focus(), IDC_ADD_PROGRAM);

    ui::Notification hit = miss;
    hit.point = ui::Point{20, 2 * 17 + 5};  // the second row, under the heading
    EXPECT_TRUE(dialog->OnNotify(IDC_PROGRAM_LIST, hit, result));
    EXPECT_THAT(opened, ElementsAre("P1"));
    EXPECT_EQ(dialog->selectedRow(), 1);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
}

// A scenario for the add command: the programs loaded before the command and the answers given to
// both dialogs.
struct AddCase {
    const char* name;
    TableKind kind;
    // Written into the first slots before the command; the remaining slots keep what the fixture
    // put there.
    std::vector<TimeProgram> table;
    bool addConfirmed;
    bool editConfirmed;
    int slot;                           // the free slot found, selected afterwards
    // The names listed after the command, including any generated name for the new program.
    std::vector<std::string> listed;    // after the command
};

void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

class AddTest : public TableCommandsTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTest, AsksForTheTotalThenEditsTheProposalIntoTheFirstFreeSlot) {
    const AddCase& c = GetParam();
    // Opens without openWith because each case supplies its own programs instead of a count.
    HeadlessWindow& w = open();
    for (size_t i = 0; i < c.table.size(); ++i) tableOf(config(), c.kind)[i] = c.table[i];
    if (c.kind == DOWN)
        w.selectTab(IDC_TABLE_TABS, 1);
    else
        dialog->fillList();
    // Receives the program the edit dialog was opened with, captured from its m_program.
    TimeProgram proposed{};
    // The add dialog gets the total "3:00" typed over its whole text before OK or Cancel.
    backend.onModal(IDD_ADD_TIME, [&c](HeadlessWindow& add) {
        add.editSetSelection(IDC_TOTAL_TIME, 0, -1);
        add.type(IDC_TOTAL_TIME, "3:00");
        add.click(c.addConfirmed ? ui::CONTROL_OK : ui::CONTROL_CANCEL);
    });
    backend.onModal(IDD_EDIT_TIME, [&c, &proposed](HeadlessWindow& edit) {
        proposed = static_cast<CEditTimeDlg&>(edit.dialog()).m_program;
        edit.click(c.editConfirmed ? ui::CONTROL_OK : ui::CONTROL_CANCEL);
    });

    ASSERT_TRUE(w.click(IDC_ADD_PROGRAM));

    // No message box appears, because none of these tables is full.
    EXPECT_THAT(backend.messages, IsEmpty());
    std::vector<int> runs{IDD_ADD_TIME};
    if (c.addConfirmed) runs.push_back(IDD_EDIT_TIME);
    EXPECT_THAT(backend.modalRuns, ElementsAreArray(runs));
    if (c.addConfirmed) {
        // The proposal must be the program derived from 180 seconds for this kind. Only the
        // generated name is copied over, so every other field is compared.
        TimeProgram derived = deriveProgramFromTotal(c.kind, 180);
        storeName(derived, nameOf(proposed));
        EXPECT_EQ(proposed, derived);
    }
    EXPECT_THAT(listedNames(w), ElementsAreArray(c.listed));
    // The tables count as changed only when both dialogs were confirmed.
    EXPECT_EQ(config().tablesChanged, c.addConfirmed && c.editConfirmed);
    // The found free slot ends up selected even when either dialog was cancelled.
    EXPECT_EQ(dialog->selectedRow(), c.slot);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
}

// A slot with a name and only a nonzero last value is treated as free, as the cases below show.
const TimeProgram NAMED_WITHOUT_TIMES = program("ZERO", 0, 0, 0, 0, 99);
// A slot with a time but no name is treated as used.
const TimeProgram TIMES_WITHOUT_NAME = program("", 0, 0, 5, 0, 0);
const TimeProgram ONE = program("ONE", 10, 20, 30, 40, 50);

INSTANTIATE_TEST_SUITE_P(
    Tables, AddTest,
    ::testing::Values(
        AddCase{"EmptyTable", UP, {}, true, true, 0, {" 2-3 "}},
        AddCase{"AfterTheLast", DOWN, {ONE, ONE}, true, true, 2, {"ONE", "ONE", " 3:00 "}},
        AddCase{"ANamedSlotWithoutTimesIsFree", UP, {ONE, NAMED_WITHOUT_TIMES, ONE}, true, true, 1,
                {"ONE", " 2-3 ", "ONE"}},
        AddCase{"AnUnnamedSlotWithATimeIsUsed", UP, {ONE, TIMES_WITHOUT_NAME}, true, true, 2, {"ONE", " 2-3 "}},
        AddCase{"AddCancelled", UP, {ONE}, false, false, 1, {"ONE"}},
        AddCase{"EditCancelled", DOWN, {ONE}, true, false, 1, {"ONE"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableCommandsTest, AddToAFullTableSaysSoAndSelectsTheLastRow) {
    // All 64 slots are filled, so the add command has no free slot.
    HeadlessWindow& w = openWith(DOWN, 64);

    ASSERT_TRUE(w.click(IDC_ADD_PROGRAM));

    EXPECT_THAT(shown(), ElementsAre(std::make_pair(
                             std::string("Time table is full, please delete an entry and try again."),
                             std::string("Table Full"))));
    // The box offers only OK, no dialog opens, and the last row, 63, is selected.
    EXPECT_EQ(backend.messages.front().buttons, ui::MessageButtons::Ok);
    EXPECT_THAT(backend.modalRuns, IsEmpty());
    EXPECT_THAT(selectedRows(w), ElementsAre(63));
    EXPECT_EQ(dialog->selectedRow(), 63);
    expectRowCommands(w, true);
    EXPECT_FALSE(config().tablesChanged);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
}

// Checks the row commands after a cancelled add, when no list row is selected.
TEST_F(TableCommandsTest, AfterACancelledAddTheRowCommandsFindNoSelectedRow) {
    HeadlessWindow& w = openWith(UP, 3);
    w.selectRow(IDC_PROGRAM_LIST, 2);
    backend.onModal(IDD_ADD_TIME, [](HeadlessWindow& add) { add.click(ui::CONTROL_CANCEL); });
    w.click(IDC_ADD_PROGRAM);
    // The free slot is selected, and it has no row.
    EXPECT_EQ(dialog->selectedRow(), 3);
    EXPECT_THAT(selectedRows(w), IsEmpty());

    // The buttons still stand enabled from the earlier selection.
    EXPECT_TRUE(w.click(IDC_MOVE_UP));
    EXPECT_TRUE(w.click(IDC_MOVE_DOWN));
    backend.answerMessages({ui::ANSWER_YES});
    EXPECT_TRUE(w.click(IDC_DELETE_PROGRAM));

    EXPECT_THAT(listedNames(w), ElementsAreArray(names(3)));
    EXPECT_FALSE(config().tablesChanged);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);
}

// Checks that editing with no selected list row opens row 0.
TEST_F(TableCommandsTest, EditWithNoSelectedRowTakesRowZero) {
    HeadlessWindow& w = openWith(DOWN, 3);
    w.selectRow(IDC_PROGRAM_LIST, 2);
    backend.onModal(IDD_ADD_TIME, [](HeadlessWindow& add) { add.click(ui::CONTROL_CANCEL); });
    // The cancelled add leaves the selected slot at 3, which has no row, before the edit is
    // clicked.
    w.click(IDC_ADD_PROGRAM);
    std::string opened;
    backend.onModal(IDD_EDIT_TIME, [&opened](HeadlessWindow& edit) { opened = edit.text(IDC_PROGRAM_NAME); });

    EXPECT_TRUE(w.click(IDC_EDIT_PROGRAM));

    // The edit falls back to row 0, opens P0, and selects that row.
    EXPECT_EQ(opened, "P0");
    EXPECT_THAT(selectedRows(w), ElementsAre(0));
}

TEST_F(TableCommandsTest, OnlyTheTwoTransferButtonsHaveTips) {
    HeadlessWindow& w = open();
    EXPECT_TRUE(w.toolTipsEnabled());

    // Without a timer the transfer buttons are disabled, and a disabled
    // control is asked for by its id rather than by its window.
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        for (const int id : {IDC_SAVE_TO_TICORA, IDC_LOAD_FROM_TICORA, IDC_ADD_PROGRAM, IDC_EDIT_PROGRAM})
            w.enable(id, enabled);
        EXPECT_EQ(w.hover(IDC_SAVE_TO_TICORA), std::optional<std::string>("Download current table to Ticora"));
        // The tip width limit is 400.
        EXPECT_EQ(w.maxTipWidth(), 400);
        EXPECT_EQ(w.hover(IDC_LOAD_FROM_TICORA),
                  std::optional<std::string>("Upload data from Ticora to current table"));
        EXPECT_EQ(w.hover(IDC_ADD_PROGRAM), std::nullopt);
        EXPECT_EQ(w.hover(IDC_EDIT_PROGRAM), std::nullopt);
        EXPECT_EQ(w.hover(IDC_PROGRAM_LIST), std::nullopt);
    }
    // The main window answers from its own texts, not from the resources.
    backend.strings[IDC_ADD_PROGRAM] = "a resource text";
    EXPECT_EQ(w.hover(IDC_ADD_PROGRAM), std::nullopt);
    // A request that names no tool is not answered.
    const char* text = nullptr;
    ui::Notification unnamed;
    unnamed.code = ui::code::TOOLTIP_NEED_TEXT;
    unnamed.tipText = &text;
    intptr_t result = 0;
    // A tip request with control id 0 is reported as not handled, and the text pointer stays null.
    EXPECT_FALSE(dialog->OnNotify(0, unnamed, result));
    EXPECT_EQ(text, nullptr);
}

}  // namespace
}  // namespace ticora::test
