/*
 * Drives the main window on the headless backend through its configuration-file commands: picking
 * a combo entry, Save, Save As, Open and closing. Each test writes .cfg files into the working
 * folder, opens the window and queues the answers the backend will give to message boxes and file
 * dialogs, then clicks or picks. Outcomes are read from three places: what the window lists and
 * focuses, the messages and file-dialog requests the backend recorded, and what readBack finds in
 * the files afterwards. Tests that expect a question about unsaved changes first put LATE into a
 * table in memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "file_bytes.h"
#include "main_window_fixture.h"

namespace ticora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Msg = std::pair<std::string, std::string>;

constexpr int YES = ui::ANSWER_YES;
constexpr int NO = ui::ANSWER_NO;
constexpr int CANCEL = ui::ANSWER_CANCEL;

// Times are in seconds and list as m:ss, so QUIZ's 65 shows as 1:05 and 5999 as 99:59 (99×60+59).
const TimeProgram TALK = program("TALK", 60, 120, 180, 240, 300);
const TimeProgram QUIZ = program("QUIZ", 5, 65, 600, 630, 5999);
// No test file is written with LATE, so finding it in a file read back shows that the in-memory
// change was saved.
const TimeProgram LATE = program("LATE", 30, 45, 90, 100, 110);

// Something in memory that no file holds.
void changeTables(TimerConfiguration& config) {
    replaceAt(config, TableKind::CountUp, 0, LATE);
    ASSERT_TRUE(config.tablesChanged);
}

// The EXPECT is non-fatal: a refused read fails the test, but the configuration is still returned.
TimerConfiguration readBack(const std::string& path) {
    TimerConfiguration config;
    EXPECT_EQ(readConfigurationFile(config, path), ReadOutcome::Accepted);
    return config;
}

TEST_F(MainWindowTest, PickingAFileListsItsTablesWithEachTabsHeadingsAndColumnOrder) {
    writeConfiguration("a.cfg", {}, {});
    writeConfiguration("b.cfg", {TALK, QUIZ}, {program("DOWN", 60, 30, 300, 320, 340)});
    HeadlessWindow& w = open();

    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 1));

    EXPECT_EQ(dialog->currentFile(), "b.cfg");
    EXPECT_EQ(dialog->listedCount(), 2);
    // Picture and column order follow the tab: tab 0 shows the count-up picture with Total/Red
    // third, tab 1 the count-down one with Total/Red right after the name.
    EXPECT_EQ(w.control(IDC_TABLE_PICTURE).bitmap, IDB_COUNT_UP);
    EXPECT_THAT(w.headings(IDC_PROGRAM_LIST), ElementsAre("Name", "Green", "Yellow", "Total/Red", "Over", "Stop"));
    for (const auto& column : w.control(IDC_PROGRAM_LIST).columns) EXPECT_EQ(column.align, ui::ColumnAlign::Centre);
    EXPECT_THAT(w.rows(IDC_PROGRAM_LIST),
                ElementsAre(ElementsAre("TALK", "1:00", "2:00", "3:00", "4:00", "5:00"),
                            ElementsAre("QUIZ", "0:05", "1:05", "10:00", "10:30", "99:59")));
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);

    ASSERT_TRUE(w.selectTab(IDC_TABLE_TABS, 1));
    EXPECT_EQ(w.control(IDC_TABLE_PICTURE).bitmap, IDB_COUNT_DOWN);
    // Traced from the fields DOWN was written with (60, 30, 300, 320, 340): the total 300 shows as
    // 5:00, 300−60 as 4:00, 300−30 as 4:30, 320−300 as 0:20 and 340−300 as 0:40.
    EXPECT_THAT(w.headings(IDC_PROGRAM_LIST), ElementsAre("Name", "Total/Red", "Green", "Yellow", "Over", "Stop"));
    // Green and Yellow as the time left when they begin, Over and Stop after the total.
    EXPECT_THAT(w.rows(IDC_PROGRAM_LIST), ElementsAre(ElementsAre("DOWN", "5:00", "4:00", "4:30", "0:20", "0:40")));
    // Edit program stays disabled because no row of the list has been selected yet.
    EXPECT_FALSE(w.isEnabled(IDC_EDIT_PROGRAM));
    EXPECT_THAT(backend.messages, IsEmpty());
}

TEST_F(MainWindowTest, APickedEntryReadsTheFileBeforeItsFirstDot) {
    writeConfiguration("my.old.cfg", {TALK});
    writeConfiguration("my.cfg", {QUIZ});
    HeadlessWindow& w = open();
    ASSERT_EQ(w.comboItem(IDC_CONFIGURATION_FILES, 0), "my");

    // Both my.cfg and my.old.cfg give the entry "my"; the pick reads the entry plus .cfg, so QUIZ
    // from my.cfg is listed rather than TALK.
    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 0));

    EXPECT_EQ(dialog->currentFile(), "my.cfg");
    EXPECT_THAT(w.row(IDC_PROGRAM_LIST, 0)[0], "QUIZ");
}

TEST_F(MainWindowTest, SaveWritesTheTablesToTheComboTextWithTheExtension) {
    writeConfiguration("b.cfg", {TALK});
    writeConfiguration("a.cfg", {QUIZ});
    HeadlessWindow& w = open();
    changeTables(config());

    ASSERT_TRUE(w.click(IDC_SAVE_CONFIGURATION));

    // Nothing was picked yet: the tables were empty and a.cfg gets them with the change.
    EXPECT_EQ(nameOf(readBack("a.cfg").tables[0][0]), "LATE");
    // One program, not two: QUIZ was never loaded, so the write replaces a.cfg's tables with the
    // in-memory ones, which hold only LATE.
    EXPECT_EQ(countPrograms(readBack("a.cfg"), TableKind::CountUp), 1);
    // A written file clears the unsaved flag and raises no message.
    EXPECT_FALSE(config().tablesChanged);
    EXPECT_THAT(backend.messages, IsEmpty());
}

// One answer to the save question, and whether a.cfg must then hold LATE.
struct PickCase {
    const char* name;
    int answer;
    bool previousFileWritten;
};

class PickQuestionTest : public MainWindowTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickQuestionTest, PickingWithUnsavedChangesAsksToSaveIntoThePreviousFile) {
    writeConfiguration("a.cfg", {TALK});
    writeConfiguration("b.cfg", {QUIZ});
    HeadlessWindow& w = open();
    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 0));
    changeTables(config());
    backend.answerMessages({GetParam().answer});

    // The question comes before b.cfg is read: Yes writes LATE into a.cfg first, No leaves a.cfg
    // with TALK, and either way b.cfg then replaces the tables, which clears the flag.
    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 1));

    EXPECT_THAT(shown(), ElementsAre(Msg{"The configuration file has changed. \r\n Save changes before opening?",
                                         "Save Changes?"}));
    // Only Yes and No: this question offers no Cancel, unlike the ones before Open and before
    // closing.
    EXPECT_EQ(backend.messages[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(nameOf(readBack("a.cfg").tables[0][0]), GetParam().previousFileWritten ? "LATE" : "TALK");
    EXPECT_EQ(dialog->currentFile(), "b.cfg");
    EXPECT_THAT(w.row(IDC_PROGRAM_LIST, 0)[0], "QUIZ");
    EXPECT_FALSE(config().tablesChanged);
}

// Each case's name field becomes its test name here and in the suites below.
INSTANTIATE_TEST_SUITE_P(Answers, PickQuestionTest,
                         ::testing::Values(PickCase{"Yes", YES, true}, PickCase{"No", NO, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, AFailedSaveBeforeAPickKeepsTheChangesAndTheEntry) {
    writeConfiguration("a.cfg", {TALK});
    writeConfiguration("b.cfg", {QUIZ});
    HeadlessWindow& w = open();
    // Nothing picked yet: the tables belong to no file, so "Yes" has nowhere to write.
    changeTables(config());
    backend.answerMessages({YES});

    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 1));

    // The question is message 0; Yes then tries to write under the empty current name, which fails
    // and becomes message 1.
    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].caption, "Save Failed");
    EXPECT_EQ(backend.messages[1].text, "Could not save the configuration file \"\".");
    // The failed save undoes the pick: the combo is back on entry 0, LATE is still in memory and
    // flagged, and no file became current.
    EXPECT_EQ(w.comboSelection(IDC_CONFIGURATION_FILES), 0);
    EXPECT_EQ(nameOf(config().tables[0][0]), "LATE");
    EXPECT_TRUE(config().tablesChanged);
    EXPECT_EQ(dialog->currentFile(), "");
}

TEST_F(MainWindowTest, AFileThatCannotBeReadIsReportedAndLeavesNothingToSave) {
    std::filesystem::create_directory("locked.cfg");  // exists, but is no file to read
    HeadlessWindow& w = open();

    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 0));

    EXPECT_THAT(shown(), ElementsAre(Msg{"Could not read the configuration file \"locked.cfg\".", "File Open Failed"}));
    // The failed read lists nothing and sets no flag, so it leaves no change to save.
    EXPECT_EQ(w.listRowCount(IDC_PROGRAM_LIST), 0);
    EXPECT_FALSE(config().tablesChanged);
}

TEST_F(MainWindowTest, AFileWithANameTheDeviceCannotShowIsRefused) {
    writeConfiguration("a.cfg", {TALK});
    std::string text = fileBytes("a.cfg");
    // Only the name changes; the rest of the file stays byte for byte as writeConfiguration wrote
    // it.
    text.replace(text.find("TALK"), 4, "123456");  // six positions; the device has five
    writeBytes("a.cfg", text);
    HeadlessWindow& w = open();

    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 0));

    // This refusal names no file, unlike the message for a file that cannot be read, and the list
    // stays empty.
    EXPECT_THAT(shown(),
                ElementsAre(Msg{"File Open Failed!  Please try a different configuration file.", "File Open Failed"}));
    EXPECT_EQ(w.listRowCount(IDC_PROGRAM_LIST), 0);
}

// Each case gives the answer to the question before Open and what must follow: comboFileWritten
// says whether a.cfg then holds LATE in the changed table, fileDialogShown whether the open dialog
// came up.
struct OpenCase {
    const char* name;
    bool changeCountDownOnly;
    int answer;  // 0: no question expected
    bool comboFileWritten;
    bool fileDialogShown;
};

class OpenQuestionTest : public MainWindowTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenQuestionTest, OpenAsksAboutAnyUnsavedChange) {
    const OpenCase& c = GetParam();
    writeConfiguration("a.cfg", {TALK});
    std::filesystem::create_directory("elsewhere");
    writeConfiguration("elsewhere/x.cfg", {QUIZ});
    HeadlessWindow& w = open();
    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 0));
    // A change to the count-down table alone also counts as unsaved; it is made without
    // changeTables' check on the flag.
    if (c.changeCountDownOnly)
        replaceAt(config(), TableKind::CountDown, 0, LATE);
    else
        changeTables(config());
    backend.answerMessages({c.answer});
    // The file dialog is queued to answer with folder.file's path for elsewhere/x.cfg.
    const std::string chosen = folder.file("elsewhere/x.cfg");
    backend.answerFileDialog(chosen);

    ASSERT_TRUE(w.click(IDC_OPEN_CONFIGURATION));

    EXPECT_THAT(shown(), ElementsAre(Msg{"Save changes to current file before opening?", "Confirm Change"}));
    EXPECT_EQ(backend.messages[0].buttons, ui::MessageButtons::YesNoCancel);
    const TimerConfiguration a = readBack("a.cfg");
    // True only when a.cfg's changed table holds exactly one program and that program is LATE,
    // that is, when Yes saved before the dialog.
    EXPECT_EQ(countPrograms(a, c.changeCountDownOnly ? TableKind::CountDown : TableKind::CountUp) == 1 &&
                  nameOf(tableOf(a, c.changeCountDownOnly ? TableKind::CountDown : TableKind::CountUp)[0]) == "LATE",
              c.comboFileWritten);
    ASSERT_EQ(backend.fileDialogs.size(), c.fileDialogShown ? 1u : 0u);
    // Cancel stops before the dialog and leaves the change in memory, still flagged.
    if (!c.fileDialogShown) {
        EXPECT_TRUE(config().tablesChanged);
        return;
    }
    // The combo then lists only the opened path without its four-character ".cfg", so
    // .../elsewhere/x.cfg becomes .../elsewhere/x.
    EXPECT_THAT(w.control(IDC_CONFIGURATION_FILES).items, ElementsAre(chosen.substr(0, chosen.size() - 4)));
    EXPECT_THAT(w.row(IDC_PROGRAM_LIST, 0)[0], "QUIZ");
}

// Yes saves then opens, No opens without saving and Cancel does neither; the count-down cases
// repeat Yes and Cancel for a change in the second table.
INSTANTIATE_TEST_SUITE_P(
    Answers, OpenQuestionTest,
    ::testing::Values(OpenCase{"Yes", false, YES, true, true}, OpenCase{"No", false, NO, false, true},
                      OpenCase{"Cancel", false, CANCEL, false, false},
                      OpenCase{"CountDownChangeYes", true, YES, true, true},
                      OpenCase{"CountDownChangeCancel", true, CANCEL, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, OpenWithoutChangesAsksNothingAndShowsTheFileDialog) {
    std::filesystem::create_directory("data");
    writeConfiguration("data/x.cfg", {TALK});
    HeadlessWindow& w = open();
    const std::string chosen = folder.file("data/x.cfg");
    backend.answerFileDialog(chosen);

    ASSERT_TRUE(w.click(IDC_OPEN_CONFIGURATION));

    EXPECT_THAT(backend.messages, IsEmpty());
    ASSERT_EQ(backend.fileDialogs.size(), 1u);
    const ui::FileDialogRequest& request = backend.fileDialogs[0].request;
    // An open request, not a save: no default extension and no initial name, only the .cfg filter.
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, "Config Files (*.cfg)|*.cfg||");
    EXPECT_EQ(request.defaultExtension, "");
    EXPECT_EQ(request.initialName, "");

    // The chosen path minus its last four characters, ".cfg", becomes both the only combo entry
    // and the combo text.
    const std::string shortened = chosen.substr(0, chosen.size() - 4);
    EXPECT_THAT(w.control(IDC_CONFIGURATION_FILES).items, ElementsAre(shortened));
    EXPECT_EQ(w.text(IDC_CONFIGURATION_FILES), shortened);
    EXPECT_THAT(w.row(IDC_PROGRAM_LIST, 0)[0], "TALK");

    // Save goes back to the opened file.
    changeTables(config());
    ASSERT_TRUE(w.click(IDC_SAVE_CONFIGURATION));
    EXPECT_EQ(nameOf(readBack(chosen).tables[0][0]), "LATE");
}

TEST_F(MainWindowTest, TheQuestionBeforeAPickAfterOpenSavesIntoTheOpenedFile) {
    std::filesystem::create_directory("data");
    writeConfiguration("data/x.cfg", {TALK});
    HeadlessWindow& w = open();
    const std::string chosen = folder.file("data/x.cfg");
    backend.answerFileDialog(chosen);
    ASSERT_TRUE(w.click(IDC_OPEN_CONFIGURATION));
    changeTables(config());
    backend.answerMessages({YES});

    // Entry 0 is now the opened path without .cfg; Yes saves into the opened file, and the pick
    // then reads that same file back.
    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 0));

    // No file appears under the extensionless path, because the save target keeps its .cfg.
    EXPECT_FALSE(std::filesystem::exists(chosen.substr(0, chosen.size() - 4)));
    EXPECT_EQ(nameOf(readBack(chosen).tables[0][0]), "LATE");
    EXPECT_THAT(w.row(IDC_PROGRAM_LIST, 0)[0], "LATE");
}

TEST_F(MainWindowTest, ACancelledFileDialogLeavesEverything) {
    writeConfiguration("a.cfg", {TALK});
    HeadlessWindow& w = open();
    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 0));
    // nullopt stands for a user cancelling the file dialog.
    backend.answerFileDialog(std::nullopt);

    ASSERT_TRUE(w.click(IDC_OPEN_CONFIGURATION));

    EXPECT_THAT(w.control(IDC_CONFIGURATION_FILES).items, ElementsAre("a"));
    EXPECT_THAT(w.row(IDC_PROGRAM_LIST, 0)[0], "TALK");
}

TEST_F(MainWindowTest, AFailedSaveBeforeOpenStopsBeforeTheFileDialog) {
    std::filesystem::create_directory("a.cfg");  // a folder in the way of the file
    HeadlessWindow& w = open();
    changeTables(config());
    backend.answerMessages({YES});

    ASSERT_TRUE(w.click(IDC_OPEN_CONFIGURATION));

    ASSERT_EQ(backend.messages.size(), 2u);
    EXPECT_EQ(backend.messages[1].caption, "Save Failed");
    // Nothing was picked, yet this save names a.cfg; its failure ends Open before any file dialog
    // and keeps the change flagged.
    EXPECT_EQ(backend.messages[1].text, "Could not save the configuration file \"a.cfg\".");
    EXPECT_THAT(backend.fileDialogs, IsEmpty());
    EXPECT_TRUE(config().tablesChanged);
}

TEST_F(MainWindowTest, SaveAsOffersTheComboNameAndWritesTheChosenPath) {
    writeConfiguration("a.cfg", {TALK});
    HeadlessWindow& w = open();
    ASSERT_TRUE(w.pickComboItem(IDC_CONFIGURATION_FILES, 0));
    changeTables(config());
    backend.answerFileDialog(folder.file("copy.cfg"));

    ASSERT_TRUE(w.click(IDC_SAVE_CONFIGURATION_AS));

    ASSERT_EQ(backend.fileDialogs.size(), 1u);
    const ui::FileDialogRequest& request = backend.fileDialogs[0].request;
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.defaultExtension, "cfg");
    // The save dialog offers the combo's entry "a" as the name, adds cfg when no extension is
    // typed and asks before overwriting.
    EXPECT_EQ(request.initialName, "a");
    EXPECT_EQ(request.filter, "Config Files (*.cfg)|*.cfg||");
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(nameOf(readBack("copy.cfg").tables[0][0]), "LATE");
    // Save As writes only the copy: a.cfg keeps TALK, and the combo entry and the current file
    // stay a.cfg.
    EXPECT_EQ(nameOf(readBack("a.cfg").tables[0][0]), "TALK");
    EXPECT_THAT(w.control(IDC_CONFIGURATION_FILES).items, ElementsAre("a"));
    EXPECT_EQ(dialog->currentFile(), "a.cfg");
}

TEST_F(MainWindowTest, AFailedSaveIsReportedAndTheChangesStayUnsaved) {
    std::filesystem::create_directory("a.cfg");
    HeadlessWindow& w = open();
    changeTables(config());

    ASSERT_TRUE(w.click(IDC_SAVE_CONFIGURATION));

    EXPECT_THAT(shown(), ElementsAre(Msg{"Could not save the configuration file \"a.cfg\".", "Save Failed"}));
    // The flag stays set after a failed write, so the change still counts as unsaved.
    EXPECT_TRUE(config().tablesChanged);
}

// button is the command clicked; writable says whether a.cfg can be written or a folder stands in
// its place.
struct SaveFocusCase {
    const char* name;
    int button;
    bool writable;
};

class SaveFocusTest : public MainWindowTest, public ::testing::WithParamInterface<SaveFocusCase> {};

TEST_P(SaveFocusTest, AWrittenFileSendsTheFocusBackToTheListAFailedOneLeavesIt) {
    const SaveFocusCase& c = GetParam();
    if (!c.writable) std::filesystem::create_directory("a.cfg");
    writeConfiguration("b.cfg", {TALK});
    HeadlessWindow& w = open();
    changeTables(config());
    // The queued path is the answer for the Save As cases.
    backend.answerFileDialog(folder.file("a.cfg"));
    w.setFocus(c.button);  // where a mouse click leaves it

    ASSERT_TRUE(w.click(c.button));

    EXPECT_EQ(config().tablesChanged, !c.writable);
    EXPECT_EQ(w.focus(), c.writable ? IDC_PROGRAM_LIST : c.button);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SaveFocusTest,
    ::testing::Values(SaveFocusCase{"Save", IDC_SAVE_CONFIGURATION, true},
                      SaveFocusCase{"SaveAs", IDC_SAVE_CONFIGURATION_AS, true},
                      SaveFocusCase{"SaveFails", IDC_SAVE_CONFIGURATION, false},
                      SaveFocusCase{"SaveAsFails", IDC_SAVE_CONFIGURATION_AS, false}),
    [](const auto& info) { return std::string(info.param.name); });

// changed puts LATE in memory; writable makes a.cfg a file rather than a folder; asked, closes and
// written say whether the save question appears, the dialog ends and a.cfg then holds LATE.
struct CloseCase {
    const char* name;
    bool changed;
    bool writable;
    int answer;
    bool asked;
    bool closes;
    bool written;
};

class CloseQuestionTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestionTest, ClosingAsksAboutUnsavedChanges) {
    const CloseCase& c = GetParam();
    if (c.writable)
        writeConfiguration("a.cfg", {TALK});
    else
        std::filesystem::create_directory("a.cfg");
    HeadlessWindow& w = open();
    if (c.changed) changeTables(config());
    backend.answerMessages({c.answer});

    // Close goes through the OK button and Escape through OnCancel; the loop tries both in turn
    // until one ends the dialog, so cases that stay open are checked on both paths.
    for (int control : {ui::CONTROL_OK, ui::CONTROL_CANCEL}) {
        SCOPED_TRACE(control == ui::CONTROL_OK ? "Close" : "Escape");
        // Recorded messages are cleared each round, so the question, when it is asked, is message
        // 0 of this round.
        backend.messages.clear();
        backend.answerMessages({c.answer});
        if (control == ui::CONTROL_OK)
            w.click(ui::CONTROL_OK);
        else
            dialog->OnCancel();
        if (c.asked) {
            ASSERT_GE(backend.messages.size(), 1u);
            EXPECT_EQ(backend.messages[0].text, "Save changes to current file before quitting?");
            EXPECT_EQ(backend.messages[0].caption, "Save Changes?");
            EXPECT_EQ(backend.messages[0].buttons, ui::MessageButtons::YesNoCancel);
        } else {
            EXPECT_TRUE(backend.messages.empty() || backend.messages[0].caption != "Save Changes?");
        }
        EXPECT_EQ(w.ended(), c.closes);
        if (c.closes) {
            // The dialog's result is the control that closed it, OK or Cancel.
            EXPECT_EQ(w.result(), control);
            break;
        }
    }
    if (c.writable) {
        // LATE in a.cfg means Yes wrote it; No, Cancel and Unchanged leave TALK.
        EXPECT_EQ(nameOf(readBack("a.cfg").tables[0][0]), c.written ? "LATE" : "TALK");
    } else if (c.answer == YES) {
        // With a folder in the file's place, the last message of the last round is the failed
        // save.
        EXPECT_EQ(backend.messages.back().caption, "Save Failed");
    }
}

// Cancel keeps the window open on both paths, and so does a Yes whose save fails; without a change
// nothing is asked and the first path closes.
INSTANTIATE_TEST_SUITE_P(
    Answers, CloseQuestionTest,
    ::testing::Values(CloseCase{"Unchanged", false, true, YES, false, true, false},
                      CloseCase{"Yes", true, true, YES, true, true, true},
                      CloseCase{"No", true, true, NO, true, true, false},
                      CloseCase{"Cancel", true, true, CANCEL, true, false, false},
                      CloseCase{"YesButSaveFails", true, false, YES, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ticora::test
