/*
 * Checks the main window's start-up state on the headless backend: which configuration files the
 * combo box lists and under what names, the first texts and enabled states, the system menu, tabs,
 * fonts, timer, how the list width is split into columns, where a rebuilt list scrolls, what Save
 * does with no file listed, and the places and styles in the dialog template. Each test starts
 * from the fixture's clean simulated bus and scratch directory and opens its own dialog. The
 * scroll test changes the dialog's configuration and calls fillList directly instead of going
 * through the controls. The template test reads only the static layout data and opens no window.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "file_bytes.h"
#include "main_window_fixture.h"
#include "ui/framework/window_styles.h"
#include "ui/layouts/main_dialog_layout.h"

namespace ticora::test {
namespace {

using ::testing::ElementsAre;

TEST_F(MainWindowTest, ListsTheConfigurationFilesSortedAndSelectsTheFirstWithoutReadingIt) {
    // Written out of name order, so the sorted listing cannot come from the order the files were
    // written.
    writeConfiguration("b.cfg", {program("BEE", 10, 20, 30, 40, 50)});
    writeConfiguration("a.cfg", {program("AYE", 10, 20, 30, 40, 50)});
    // This one lists as "my", cut at its first dot, and notes.txt is not listed at all.
    writeConfiguration("my.old.cfg", {program("OLD", 10, 20, 30, 40, 50)});
    writeBytes("notes.txt", "not a configuration");

    HeadlessWindow& w = open();

    EXPECT_THAT(w.control(IDC_CONFIGURATION_FILES).items, ElementsAre("a", "b", "my"));
    EXPECT_EQ(w.comboSelection(IDC_CONFIGURATION_FILES), 0);
    EXPECT_EQ(w.text(IDC_CONFIGURATION_FILES), "a");
    // A name is selected but the file is not read: no rows, no current file, no programs, no
    // change flag and no message.
    EXPECT_EQ(w.listRowCount(IDC_PROGRAM_LIST), 0);
    EXPECT_EQ(dialog->currentFile(), "");
    EXPECT_EQ(dialog->listedCount(), 0);
    EXPECT_EQ(countPrograms(config(), TableKind::CountUp), 0);
    EXPECT_FALSE(config().tablesChanged);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainWindowTest, StartsWithTheTemplatesTextsAndStates) {
    HeadlessWindow& w = open();

    EXPECT_EQ(w.caption(), "PC Ticora Configuration");
    struct Expected {
        int id;
        const char* text;
        bool enabled;
    };
    // Only the file buttons, Add and Close start enabled; the transfer, edit, delete and move
    // buttons start disabled.
    const Expected expected[] = {
        {IDC_IDENTITY_LINE, "", true},
        {IDC_STATUS_LINE, "Device not ready.", true},
        {IDC_OPEN_CONFIGURATION, "Open...", true},
        {IDC_SAVE_CONFIGURATION, "Save", true},
        {IDC_SAVE_CONFIGURATION_AS, "Save As...", true},
        {IDC_LOAD_FROM_TICORA, "Load From Ticora", false},
        {IDC_SAVE_TO_TICORA, "Save To Ticora", false},
        {IDC_ADD_PROGRAM, "Add", true},
        {IDC_EDIT_PROGRAM, "Edit", false},
        {IDC_DELETE_PROGRAM, "Delete", false},
        {IDC_MOVE_UP, "Move Up", false},
        {IDC_MOVE_DOWN, "Move Down", false},
        {ui::CONTROL_OK, "Close", true},
    };
    // SCOPED_TRACE adds the control id to any failure, since every row fails on the same source
    // line.
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(w.text(e.id), e.text);
        EXPECT_EQ(w.isEnabled(e.id), e.enabled);
    }
}

TEST_F(MainWindowTest, InitialisationSetsUpMenuTabsListIconAndTimer) {
    HeadlessWindow& w = open();

    // The system menu gains a separator, id 0 with no text, and then the About entry.
    EXPECT_THAT(w.systemMenu(), ElementsAre(std::pair<int, std::string>{0, ""},
                                            std::pair<int, std::string>{IDM_ABOUTBOX, "About Ticora Config"}));
    EXPECT_THAT(w.control(IDC_TABLE_TABS).tabs, ElementsAre("Count Up", "Count Down"));
    EXPECT_EQ(w.tabSelection(IDC_TABLE_TABS), 0);

    const auto& list = w.control(IDC_PROGRAM_LIST);
    EXPECT_EQ(list.fontFace, "Book Antiqua");
    EXPECT_EQ(list.fontPoints, 12);
    EXPECT_EQ(list.background, ui::rgb(102, 171, 255));
    EXPECT_EQ(list.textBackground, ui::rgb(102, 171, 255));
    EXPECT_EQ(list.listExtendedStyle, ui::lvsx::GRIDLINES | ui::lvsx::FULLROWSELECT | ui::lvsx::ONECLICKACTIVATE);
    EXPECT_EQ(w.focus(), IDC_PROGRAM_LIST);

    const auto& combo = w.control(IDC_CONFIGURATION_FILES);
    EXPECT_EQ(combo.fontFace, "Book Antiqua");
    EXPECT_EQ(combo.droppedWidth, 300);

    EXPECT_EQ(w.icon(), IDR_MAINFRAME);
    // Exactly one timer, id 1, with a period of 100.
    EXPECT_THAT(w.timers(), ElementsAre(std::pair<const int, unsigned>{1, 100u}));
}

TEST_F(MainWindowTest, ColumnsShareTheListWidthLessOneAndAHalfScrollBars) {
    HeadlessWindow& w = open();

    // 490 dialog units are 735 pixels; less the border, 731; less 25 for
    // the scroll bar allowance, 706; a sixth of that is 117.
    const int w0 = (w.listClientWidth(IDC_PROGRAM_LIST) - 3 * ui::headless::SCROLL_BAR_WIDTH / 2) / 6;
    // ASSERT stops here if the backend's metrics differ, because the widths checked below are
    // written as fixed numbers.
    ASSERT_EQ(w0, 117);
    std::vector<int> widths;
    for (const auto& column : w.control(IDC_PROGRAM_LIST).columns) widths.push_back(column.width);
    // The last column is ten pixels wider than the other five, so it is not just another sixth.
    EXPECT_THAT(widths, ElementsAre(117, 117, 117, 117, 117, 127));
    // The first fill has already replaced the provisional headings.
    EXPECT_THAT(w.headings(IDC_PROGRAM_LIST), ElementsAre("Name", "Green", "Yellow", "Total/Red", "Over", "Stop"));
}

struct ScrollCase {
    int listed;
    int selectedRow;
    // Each case fills this many rows and selects this row before the list is rebuilt.
    int scrolledTo;  // the row brought fully into view
};

TEST_F(MainWindowTest, ARebuiltListShowsFiveRowsBelowTheSelectionOrElseItsLastRow) {
    HeadlessWindow& w = open();
    // With 20 rows, row 2 brings row 7 into view and row 14 brings row 19; rows 15 and 18 would go
    // past the end, so both stop at 19. Three rows with row 0 give row 2, the last one, and a
    // single row gives 0.
    const ScrollCase cases[] = {{20, 2, 7}, {20, 14, 19}, {20, 15, 19}, {20, 18, 19}, {3, 0, 2}, {1, 0, 0}};
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.listed << " rows, row " << c.selectedRow);
        // The table is cleared each round so rows from a longer earlier case do not stay behind.
        clearTable(config(), TableKind::CountUp);
        for (int i = 0; i < c.listed; ++i)
            replaceAt(config(), TableKind::CountUp, i, program("P", 10, 20, 30 + i, 40 + i, 50 + i));
        dialog->setSelectedRow(c.selectedRow);

        dialog->fillList();

        const auto& list = w.control(IDC_PROGRAM_LIST);
        EXPECT_EQ(dialog->listedCount(), c.listed);
        EXPECT_EQ(list.ensuredVisible, c.scrolledTo);
        // The row must be brought fully into view, not just partly.
        EXPECT_FALSE(list.ensuredPartialOk);
        ASSERT_EQ(list.selected.size(), static_cast<size_t>(c.listed));
        // Exactly one row, the chosen one, ends up selected.
        for (int row = 0; row < c.listed; ++row) EXPECT_EQ(list.selected[row], row == c.selectedRow) << row;
    }
}

TEST_F(MainWindowTest, WithoutConfigurationFilesTheListIsEmptyAndSaveWritesDotCfg) {
    HeadlessWindow& w = open();

    // The scratch directory holds no .cfg file, so the combo box is empty.
    EXPECT_EQ(w.comboCount(IDC_CONFIGURATION_FILES), 0);
    EXPECT_TRUE(w.click(IDC_SAVE_CONFIGURATION));
    // With no name chosen, Save writes a file named ".cfg" and shows no message box.
    EXPECT_TRUE(std::filesystem::exists(".cfg"));
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(MainWindowTest, EveryControlOfTheTemplateExistsOnceWithItsPlace) {
    const ui::DialogLayout& layout = mainDialogLayout();
    EXPECT_EQ(layout.id, 102);
    EXPECT_EQ(layout.cx, 512);
    EXPECT_EQ(layout.cy, 345);
    EXPECT_STREQ(layout.fontFace, "MS Sans Serif");
    EXPECT_EQ(layout.fontPoints, 8);
    struct Place {
        int id;
        ui::ControlKind kind;
        int x, y, cx, cy;
    };
    using K = ui::ControlKind;
    const Place places[] = {
        {1208, K::Static, 10, 5, 195, 18},    {1207, K::Static, 10, 25, 195, 18},
        {1019, K::ComboBox, 225, 15, 280, 75}, {1167, K::Button, 265, 35, 55, 25},
        {1169, K::Button, 335, 35, 55, 25},    {1168, K::Button, 405, 35, 55, 25},
        {1170, K::Button, 20, 50, 80, 20},     {1166, K::Button, 110, 50, 80, 20},
        {1196, K::Tab, 0, 80, 517, 265},       {1206, K::Static, 140, 100, 219, 41},
        {1189, K::ListView, 10, 160, 490, 150}, {1197, K::Button, 40, 315, 55, 20},
        {1198, K::Button, 115, 315, 55, 20},   {1201, K::Button, 190, 315, 55, 20},
        {1199, K::Button, 265, 315, 55, 20},   {1200, K::Button, 340, 315, 55, 20},
        {1, K::Button, 415, 315, 55, 20},
    };
    // places has 17 entries, so the layout must hold 18 controls.
    EXPECT_EQ(layout.controlCount, std::size(places) + 1);  // and the unnamed label
    for (const Place& p : places) {
        SCOPED_TRACE(p.id);
        const ui::ControlLayout* c = layout.control(p.id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind, p.kind);
        // The four numbers are compared as one array, so a failure shows the whole rectangle at
        // once.
        EXPECT_EQ((std::array<int, 4>{c->x, c->y, c->cx, c->cy}), (std::array<int, 4>{p.x, p.y, p.cx, p.cy}));
    }
    // Each mask checks only that the listed bits are set; other style bits may be present as well.
    EXPECT_EQ(layout.control(1)->style & ui::bs::DEFPUSHBUTTON, ui::bs::DEFPUSHBUTTON);
    const uint32_t comboStyle = layout.control(1019)->style;
    EXPECT_EQ(comboStyle & (ui::cbs::DROPDOWNLIST | ui::cbs::SORT | ui::ws::VSCROLL),
              ui::cbs::DROPDOWNLIST | ui::cbs::SORT | ui::ws::VSCROLL);
    const uint32_t listStyle = layout.control(1189)->style;
    EXPECT_EQ(listStyle & (ui::lvs::REPORT | ui::lvs::SINGLESEL | ui::lvs::SHOWSELALWAYS | ui::ws::BORDER),
              ui::lvs::REPORT | ui::lvs::SINGLESEL | ui::lvs::SHOWSELALWAYS | ui::ws::BORDER);
}

}  // namespace
}  // namespace ticora::test
