// What both backends must do alike: the backend contract (the DialogPeer and
// Backend calls) and the notifications those calls and a user's actions
// cause. Every case runs on the in-memory windows natively and under wine,
// and on the real windows under wine; where the two differ, the real
// windows are right and the in-memory ones are mended.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ui/framework/dialog.h"
#include "ui/framework/window_styles.h"

namespace ticora::test {

// Control ids for the conformance layout, one per control kind and variant the cases exercise.
constexpr int SINGLE_LINE = 101;
constexpr int MULTI_LINE = 102;
constexpr int FIRST_RADIO = 103;
constexpr int SECOND_RADIO = 104;
constexpr int SORTED_COMBO = 105;
constexpr int SINGLE_LIST = 106;
constexpr int MULTI_LIST = 107;
constexpr int PLAIN_BUTTON = 108;
constexpr int TABS = 109;
constexpr int PROGRESS = 110;

// Built once and returned by reference; the controls array is static too, so the pointer the
// layout holds to it stays valid for every dialog made from it.
inline const ui::DialogLayout& conformanceLayout() {
    using namespace ui;
    constexpr uint32_t FIELD = ws::VISIBLE | ws::TABSTOP | ws::BORDER | es::CENTER;
    constexpr uint32_t LIST = ws::VISIBLE | ws::TABSTOP | ws::BORDER | lvs::REPORT | lvs::SHOWSELALWAYS;
    static const ControlLayout controls[] = {
        {SINGLE_LINE, ControlKind::Edit, "", 10, 10, 60, 14, FIELD, 0, 0},
        {MULTI_LINE, ControlKind::Edit, "", 10, 30, 60, 14, FIELD | es::MULTILINE, 0, 0},
        {FIRST_RADIO, ControlKind::Button, "First", 10, 50, 60, 10, ws::VISIBLE | bs::AUTORADIOBUTTON | ws::GROUP, 0, 0},
        {SECOND_RADIO, ControlKind::Button, "Second", 10, 62, 60, 10, ws::VISIBLE | bs::AUTORADIOBUTTON, 0, 0},
        {CONTROL_OK, ControlKind::Button, "OK", 80, 10, 40, 14, ws::VISIBLE | ws::TABSTOP | ws::GROUP, 0, 0},
        {CONTROL_CANCEL, ControlKind::Button, "Cancel", 80, 28, 40, 14, ws::VISIBLE | ws::TABSTOP, 0, 0},
        {PLAIN_BUTTON, ControlKind::Button, "Other", 80, 46, 40, 14, ws::VISIBLE | ws::TABSTOP, 0, 0},
        {SORTED_COMBO, ControlKind::ComboBox, "", 130, 10, 100, 80,
         ws::VISIBLE | ws::TABSTOP | ws::VSCROLL | cbs::DROPDOWNLIST | cbs::SORT, 0, 0},
        {SINGLE_LIST, ControlKind::ListView, "", 10, 80, 120, 90, LIST | lvs::SINGLESEL, 0, 0},
        {MULTI_LIST, ControlKind::ListView, "", 140, 80, 120, 90, LIST, 0, 0},
        {TABS, ControlKind::Tab, "", 270, 10, 100, 40, ws::VISIBLE | ws::TABSTOP, 0, 0},
        {PROGRESS, ControlKind::Progress, "", 270, 60, 100, 12, ws::VISIBLE | ws::BORDER | pbs::SMOOTH, 0, 0},
    };
    static const DialogLayout layout{900, "Backend conformance", 380, 180, "MS Sans Serif", 8,
                                     ws::POPUP | ws::VISIBLE | ws::CAPTION | ds::MODALFRAME | ds::SETFONT, 0, controls,
                                     std::size(controls)};
    return layout;
}

// One list-view change as the dialog saw it.
struct ListChange {
    // Control id of the list that sent the change.
    int list;
    int item;
    // The change mask, reduced by OnNotify as described there.
    uint32_t changed;
    // Selection bit only, after the change.
    uint32_t newState;
    // Selection bit only, before the change.
    uint32_t oldState;
    bool operator==(const ListChange& o) const {
        return list == o.list && item == o.item && changed == o.changed && newState == o.newState &&
               oldState == o.oldState;
    }
};

inline std::ostream& operator<<(std::ostream& out, const ListChange& c) {
    return out << "{list " << c.list << ", item " << c.item << ", changed " << c.changed << ", new " << c.newState
               << ", old " << c.oldState << "}";
}

// Records every command, list change and step of its window's life; OK and
// Cancel are only counted, so the window stays until the case ends it.
class NoticeDialog : public CDialog {
public:
    NoticeDialog() : CDialog(conformanceLayout()) {}
    // Destroying the window here means a case that leaves it open still has it go with the object.
    ~NoticeDialog() override { DestroyWindow(); }

    void PreSubclassWindow() override { life.push_back(step("PreSubclassWindow")); }
    bool OnInitDialog() override {
        life.push_back(step("OnInitDialog"));
        return true;
    }
    void OnDestroy() override { life.push_back(step("OnDestroy")); }
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
    // Every command is counted per control and code; returning true marks it handled.
    bool OnCommand(int id, int code) override {
        ++commands[{id, code}];
        return true;
    }
    // All notices are counted, but only list item changes are recorded; other codes return false
    // so the default handling runs.
    bool OnNotify(int id, const ui::Notification& n, intptr_t& result) override {
        ++notices[{id, n.code}];
        if (n.code != ui::code::LIST_ITEM_CHANGED) return false;
        // Any change that includes a state change is recorded as just LIST_CHANGED_STATE, and both
        // states are cut down to the selection bit. Other state bits, or extra change bits that
        // one backend sets and the other does not, therefore do not affect the comparisons.
        listChanges.push_back(ListChange{id, n.item, n.changed & ui::LIST_CHANGED_STATE ? ui::LIST_CHANGED_STATE : n.changed,
                                         n.newState & ui::LIST_STATE_SELECTED, n.oldState & ui::LIST_STATE_SELECTED});
        result = 0;
        return true;
    }

    // Counts EDIT_CHANGED commands for id; operator[] adds a zero entry for ids never seen.
    int changes(int id) { return commands[{id, ui::code::EDIT_CHANGED}]; }
    // The list changes recorded since the last call.
    std::vector<ListChange> takeListChanges() {
        std::vector<ListChange> taken;
        // The swap leaves listChanges empty, so each call returns only what came after the
        // previous one.
        taken.swap(listChanges);
        return taken;
    }

    std::map<std::pair<int, int>, int> commands;
    std::vector<ListChange> listChanges;
    std::map<std::pair<int, int>, int> notices;  // by control and code
    std::vector<std::string> life;
    int oks = 0;
    int cancels = 0;

private:
    // Each step notes whether the dialog had its window then.
    std::string step(const char* name) const { return std::string(name) + (hasWindow() ? "" : " without window"); }
};

// How a user types one character into a field and clicks a button on one
// backend.
struct UserActions {
    // Types ch into control id the way a user would on that backend; '\b' is used as backspace.
    std::function<void(int id, char ch)> type;
    std::function<void(int id)> click;
};

struct ConformanceCase {
    const char* name;
    // A case gets the open NoticeDialog and the backend's user actions; a case that needs neither
    // makes its own dialog.
    void (*run)(NoticeDialog& dialog, const UserActions& user);
};

inline void editFieldsNotifyAsThePlatformDoes(NoticeDialog& dialog, const UserActions& user) {
    ui::DialogPeer& peer = dialog.peer();

    // The program sets both texts, but only the single-line field sends a change notice for it.
    peer.setText(SINGLE_LINE, "1:30");
    peer.setText(MULTI_LINE, "AB");
    EXPECT_EQ(dialog.changes(SINGLE_LINE), 1) << "single-line text set by the program";
    EXPECT_EQ(dialog.changes(MULTI_LINE), 0) << "multi-line text set by the program";
    EXPECT_EQ(peer.editSelection(SINGLE_LINE), (ui::TextSelection{0, 0}));

    peer.setFocus(SINGLE_LINE);
    EXPECT_EQ(peer.editSelection(SINGLE_LINE), (ui::TextSelection{0, 4})) << "focus selects the whole text";
    peer.editSetSelection(SINGLE_LINE, 1, 1);
    // With the caret after "1", typing '5' makes "15:30" and moves the caret to 2; the backspace
    // then removes the '5' again. That gives 3 changes: 1 from setText and 2 typed.
    user.type(SINGLE_LINE, '5');
    EXPECT_EQ(peer.text(SINGLE_LINE), "15:30");
    EXPECT_EQ(peer.editSelection(SINGLE_LINE), (ui::TextSelection{2, 2}));
    user.type(SINGLE_LINE, '\b');
    EXPECT_EQ(peer.text(SINGLE_LINE), "1:30");
    EXPECT_EQ(dialog.changes(SINGLE_LINE), 3) << "typed into a single-line field";

    // Selecting everything with -1 lets the typed 'C' replace "AB".
    peer.editSetSelection(MULTI_LINE, 0, -1);
    user.type(MULTI_LINE, 'C');
    EXPECT_EQ(peer.text(MULTI_LINE), "C");
    EXPECT_EQ(dialog.changes(MULTI_LINE), 1) << "typed into a multi-line field";

    peer.editSetReadOnly(MULTI_LINE, true);
    EXPECT_NE(peer.style(MULTI_LINE) & ui::es::READONLY, 0u);
    // Typing into a read-only field leaves both the text and the change count untouched.
    user.type(MULTI_LINE, 'D');
    EXPECT_EQ(peer.text(MULTI_LINE), "C");
    EXPECT_EQ(dialog.changes(MULTI_LINE), 1) << "typed into a read-only field";
    peer.editSetReadOnly(MULTI_LINE, false);
    EXPECT_EQ(peer.style(MULTI_LINE) & ui::es::READONLY, 0u);
}

inline void radioButtonsFollowTheClickedOne(NoticeDialog& dialog, const UserActions& user) {
    ui::DialogPeer& peer = dialog.peer();
    // CheckRadioButton checks FIRST_RADIO, and the user's click then moves the check to
    // SECOND_RADIO and sends one click command.
    dialog.CheckRadioButton(FIRST_RADIO, SECOND_RADIO, FIRST_RADIO);
    EXPECT_TRUE(peer.isChecked(FIRST_RADIO));
    EXPECT_FALSE(peer.isChecked(SECOND_RADIO));
    user.click(SECOND_RADIO);
    EXPECT_FALSE(peer.isChecked(FIRST_RADIO));
    EXPECT_TRUE(peer.isChecked(SECOND_RADIO));
    EXPECT_EQ((dialog.commands[{SECOND_RADIO, ui::code::BUTTON_CLICKED}]), 1);
}

// The shared dialog class owns the window's life and the OK/Cancel dispatch.
inline void lifeAndButtonsReachTheHandlers(NoticeDialog& dialog, const UserActions& user) {
    EXPECT_EQ(dialog.life, (std::vector<std::string>{"PreSubclassWindow", "OnInitDialog"}));
    // OK and Cancel go to OnOK and OnCancel, not to OnCommand; PLAIN_BUTTON goes to OnCommand as a
    // click.
    user.click(ui::CONTROL_OK);
    user.click(ui::CONTROL_CANCEL);
    user.click(PLAIN_BUTTON);
    EXPECT_EQ(dialog.oks, 1);
    EXPECT_EQ(dialog.cancels, 1);
    EXPECT_EQ((dialog.commands[{PLAIN_BUTTON, ui::code::BUTTON_CLICKED}]), 1);
    // The real fields also report gaining and losing the focus, which no
    // handler asks for; only OK and Cancel matter here.
    for (const auto& command : dialog.commands)
        EXPECT_TRUE(command.first.first != ui::CONTROL_OK && command.first.first != ui::CONTROL_CANCEL)
            << "OK and Cancel never reach OnCommand: " << command.first.first;
    // The second OK is counted again, because the overridden OnOK does not end the dialog.
    user.click(ui::CONTROL_OK);
    EXPECT_EQ(dialog.oks, 2);

    // OnDestroy must run while the window still exists, which the step text shows by having no "
    // without window" suffix.
    dialog.DestroyWindow();
    EXPECT_EQ(dialog.life, (std::vector<std::string>{"PreSubclassWindow", "OnInitDialog", "OnDestroy"}))
        << "the window is there for OnDestroy";
    EXPECT_FALSE(dialog.hasWindow());
}

// A modal dialog that ends before it is shown: DoModal returns its result
// after the window is gone.
class EndsAtOnceDialog : public CDialog {
public:
    EndsAtOnceDialog() : CDialog(conformanceLayout()) {}
    bool OnInitDialog() override {
        life.push_back("OnInitDialog");
        // Ending inside OnInitDialog, before the dialog is shown, must still return RESULT from
        // DoModal and still run OnDestroy with the window present.
        EndDialog(RESULT);
        return true;
    }
    void OnDestroy() override { life.push_back(hasWindow() ? "OnDestroy" : "OnDestroy without window"); }
    static constexpr int RESULT = 42;
    std::vector<std::string> life;
};

// Both arguments are unused: the case builds its own modal dialog.
inline void aModalDialogEndedAtOnceReturnsItsResult(NoticeDialog&, const UserActions&) {
    EndsAtOnceDialog modal;
    EXPECT_EQ(modal.DoModal(), EndsAtOnceDialog::RESULT);
    EXPECT_EQ(modal.life, (std::vector<std::string>{"OnInitDialog", "OnDestroy"}));
    EXPECT_FALSE(modal.hasWindow());
}

inline void sortedComboBoxOrdersAndKeepsItsSelection(NoticeDialog& dialog, const UserActions&) {
    ui::DialogPeer& peer = dialog.peer();
    // Where each name goes among those added before it.
    const std::vector<std::pair<std::string, int>> added = {
        {"b.cfg", 0}, {"A.cfg", 0}, {"c.cfg", 2}, {"ab.cfg", 1}, {"B2.cfg", 3},
    };
    for (const auto& [name, where] : added) EXPECT_EQ(peer.comboAdd(SORTED_COMBO, name), where) << name;
    for (const char* name : {"a-c.cfg", "_x.cfg", "1x.cfg", "a c.cfg", "a_b.cfg"}) peer.comboAdd(SORTED_COMBO, name);
    std::vector<std::string> items;
    for (int i = 0; i < peer.comboCount(SORTED_COMBO); ++i) items.push_back(peer.comboItem(SORTED_COMBO, i));
    // The platform's word order: punctuation before digits before letters,
    // case aside, and a hyphen counts only between otherwise equal names.
    EXPECT_EQ(items, (std::vector<std::string>{"_x.cfg", "1x.cfg", "a c.cfg", "A.cfg", "a_b.cfg", "ab.cfg", "a-c.cfg",
                                               "b.cfg", "B2.cfg", "c.cfg"}));
    // An index past the end gives an empty string.
    EXPECT_EQ(peer.comboItem(SORTED_COMBO, 99), "");

    EXPECT_EQ(peer.comboSelection(SORTED_COMBO), -1);
    EXPECT_EQ(peer.text(SORTED_COMBO), "");
    // After all ten adds, index 4 is "a_b.cfg". Adding "0.cfg" before it moves the selection to 5,
    // while "z.cfg" lands after it and leaves the selection at 5.
    peer.comboSetSelection(SORTED_COMBO, 4);
    const std::string chosen = peer.comboItem(SORTED_COMBO, 4);
    EXPECT_EQ(peer.text(SORTED_COMBO), chosen);
    peer.comboAdd(SORTED_COMBO, "0.cfg");
    EXPECT_EQ(peer.comboSelection(SORTED_COMBO), 5) << "an item added before the selection moves it down";
    EXPECT_EQ(peer.text(SORTED_COMBO), chosen);
    peer.comboAdd(SORTED_COMBO, "z.cfg");
    EXPECT_EQ(peer.comboSelection(SORTED_COMBO), 5);
    EXPECT_EQ((dialog.commands[{SORTED_COMBO, ui::code::COMBO_SELECTION_CHANGED}]), 0)
        << "the program's choice is no user's pick";

    peer.comboSetSelection(SORTED_COMBO, -1);
    EXPECT_EQ(peer.comboSelection(SORTED_COMBO), -1) << "no choice clears the selection";
    EXPECT_EQ(peer.text(SORTED_COMBO), "");
    peer.comboSetSelection(SORTED_COMBO, 0);
    // A reset clears both the items and the selection.
    peer.comboReset(SORTED_COMBO);
    EXPECT_EQ(peer.comboCount(SORTED_COMBO), 0);
    EXPECT_EQ(peer.comboSelection(SORTED_COMBO), -1);
}

// Adds a Name and a Time column, then rows "P0", "P1" and so on with times "0:00", "1:00" and so
// on; this causes list-change notices that callers discard.
inline void fillList(ui::DialogPeer& peer, int list, int rows) {
    peer.listInsertColumn(list, 0, ui::ListColumn{"Name", 60, ui::ColumnAlign::Left});
    peer.listInsertColumn(list, 1, ui::ListColumn{"Time", 40, ui::ColumnAlign::Centre});
    for (int row = 0; row < rows; ++row) {
        peer.listInsertRow(list, row, "P" + std::to_string(row));
        peer.listSetCell(list, row, 1, std::to_string(row) + ":00");
    }
}

inline void listRowsAndColumnsGoWhereAsked(NoticeDialog& dialog, const UserActions&) {
    ui::DialogPeer& peer = dialog.peer();
    peer.listInsertColumn(SINGLE_LIST, 0, ui::ListColumn{"Name", 60, ui::ColumnAlign::Left});
    peer.listInsertColumn(SINGLE_LIST, 1, ui::ListColumn{"Time", 40, ui::ColumnAlign::Centre});
    EXPECT_EQ(peer.listColumnCount(SINGLE_LIST), 2);
    EXPECT_EQ(peer.listColumn(SINGLE_LIST, 1).heading, "Time");
    EXPECT_EQ(peer.listColumn(SINGLE_LIST, 1).width, 40);
    EXPECT_EQ(peer.listColumn(SINGLE_LIST, 1).align, ui::ColumnAlign::Centre);
    peer.listSetColumn(SINGLE_LIST, 0, "Program", ui::ColumnAlign::Centre);
    EXPECT_EQ(peer.listColumn(SINGLE_LIST, 0).heading, "Program");
    EXPECT_EQ(peer.listColumn(SINGLE_LIST, 0).align, ui::ColumnAlign::Centre);

    EXPECT_EQ(peer.listInsertRow(SINGLE_LIST, 0, "A"), 0);
    // With one row present, position 5 is clamped to 1; inserting "C" at 0 then pushes "A" to 1
    // and "B" to 2.
    EXPECT_EQ(peer.listInsertRow(SINGLE_LIST, 5, "B"), 1) << "a row past the end goes last";
    EXPECT_EQ(peer.listInsertRow(SINGLE_LIST, 0, "C"), 0);
    EXPECT_EQ(peer.listRowCount(SINGLE_LIST), 3);
    peer.listSetCell(SINGLE_LIST, 2, 1, "2:00");
    EXPECT_EQ(peer.listCell(SINGLE_LIST, 0, 0), "C");
    EXPECT_EQ(peer.listCell(SINGLE_LIST, 1, 0), "A");
    EXPECT_EQ(peer.listCell(SINGLE_LIST, 2, 0), "B");
    EXPECT_EQ(peer.listCell(SINGLE_LIST, 2, 1), "2:00");
    EXPECT_EQ(peer.listCell(SINGLE_LIST, 0, 1), "");
    // New rows and cells outside the first column produce no list-change notice.
    EXPECT_TRUE(dialog.takeListChanges().empty()) << "inserting rows and setting later cells";

    peer.listSetCell(SINGLE_LIST, 1, 0, "A2");
    // Rewriting an existing row's first column sends a text change (0x1) with both states 0.
    EXPECT_EQ(dialog.takeListChanges(), (std::vector<ListChange>{{SINGLE_LIST, 1, 0x1u /* text */, 0, 0}}))
        << "a rewritten first column";

    peer.listDeleteAll(SINGLE_LIST);
    EXPECT_EQ(peer.listRowCount(SINGLE_LIST), 0);
    EXPECT_EQ(peer.listColumnCount(SINGLE_LIST), 2) << "the columns stay";
}

inline void singleSelectionListReportsEachStateChange(NoticeDialog& dialog, const UserActions&) {
    ui::DialogPeer& peer = dialog.peer();
    fillList(peer, SINGLE_LIST, 3);
    dialog.takeListChanges();
    constexpr uint32_t STATE = ui::LIST_CHANGED_STATE;
    constexpr uint32_t SELECTED = ui::LIST_STATE_SELECTED;

    // The first selection reports one change, and selecting the same row again reports none.
    peer.listSetSelected(SINGLE_LIST, 1, true);
    EXPECT_EQ(dialog.takeListChanges(), (std::vector<ListChange>{{SINGLE_LIST, 1, STATE, SELECTED, 0}}));
    peer.listSetSelected(SINGLE_LIST, 1, true);
    EXPECT_TRUE(dialog.takeListChanges().empty()) << "a row selected again";
    peer.listSetSelected(SINGLE_LIST, 2, true);
    // In a single-selection list, choosing row 2 first deselects row 1 and then selects row 2, in
    // that order.
    EXPECT_EQ(dialog.takeListChanges(),
              (std::vector<ListChange>{{SINGLE_LIST, 1, STATE, 0, SELECTED}, {SINGLE_LIST, 2, STATE, SELECTED, 0}}))
        << "the old row lets go first";
    // Searching from -1 starts at the top; searching from 2 finds nothing after it.
    EXPECT_EQ(peer.listNextSelected(SINGLE_LIST, -1), 2);
    EXPECT_EQ(peer.listNextSelected(SINGLE_LIST, 2), -1);
    peer.listSetSelected(SINGLE_LIST, 2, false);
    EXPECT_EQ(dialog.takeListChanges(), (std::vector<ListChange>{{SINGLE_LIST, 2, STATE, 0, SELECTED}}));
    EXPECT_EQ(peer.listNextSelected(SINGLE_LIST, -1), -1);

    peer.listSetSelected(SINGLE_LIST, 0, true);
    dialog.takeListChanges();
    // Deleting all rows sends no change notice even though row 0 was selected.
    peer.listDeleteAll(SINGLE_LIST);
    EXPECT_TRUE(dialog.takeListChanges().empty()) << "emptying the list";
    EXPECT_EQ(peer.listNextSelected(SINGLE_LIST, -1), -1);
}

inline void multipleSelectionListKeepsEveryRow(NoticeDialog& dialog, const UserActions&) {
    ui::DialogPeer& peer = dialog.peer();
    fillList(peer, MULTI_LIST, 4);
    dialog.takeListChanges();
    peer.listSetSelected(MULTI_LIST, 0, true);
    peer.listSetSelected(MULTI_LIST, 2, true);
    // Exactly two changes show that selecting row 2 did not deselect row 0.
    EXPECT_EQ(dialog.takeListChanges().size(), 2u) << "no row lets go of its selection";
    EXPECT_EQ(peer.listNextSelected(MULTI_LIST, -1), 0);
    EXPECT_EQ(peer.listNextSelected(MULTI_LIST, 0), 2);
    EXPECT_EQ(peer.listNextSelected(MULTI_LIST, 2), -1);
}

// Rows under a header, in the dialog's font: the points the list's own
// clicks report.
inline void hitTestingFindsTheRowUnderAPoint(NoticeDialog& dialog, const UserActions&) {
    ui::DialogPeer& peer = dialog.peer();
    fillList(peer, SINGLE_LIST, 3);
    // The points fit a 17-pixel header followed by 17-pixel rows: y 20 falls in row 0 (17 to 33),
    // y 39 in row 1, y 56 in row 2, and y 100 lies past the third row's end at 68.
    EXPECT_EQ(peer.listHitTest(SINGLE_LIST, ui::Point{20, 5}), -1) << "the header";
    EXPECT_EQ(peer.listHitTest(SINGLE_LIST, ui::Point{20, 17 + 3}), 0);
    EXPECT_EQ(peer.listHitTest(SINGLE_LIST, ui::Point{20, 2 * 17 + 5}), 1);
    EXPECT_EQ(peer.listHitTest(SINGLE_LIST, ui::Point{20, 3 * 17 + 5}), 2);
    EXPECT_EQ(peer.listHitTest(SINGLE_LIST, ui::Point{20, 100}), -1) << "below the rows";
}

inline void tabsAndProgressBarKeepToTheirRange(NoticeDialog& dialog, const UserActions&) {
    ui::DialogPeer& peer = dialog.peer();
    peer.tabInsert(TABS, 0, "Count Up");
    // The first inserted tab becomes the selected one without being chosen.
    EXPECT_EQ(peer.tabSelection(TABS), 0) << "the first tab is chosen";
    peer.tabInsert(TABS, 1, "Count Down");
    peer.tabSetSelection(TABS, 1);
    EXPECT_EQ(peer.tabSelection(TABS), 1);
    // An index with no tab is ignored, and choosing tabs from the program sends no
    // TAB_SELECTION_CHANGED notice.
    peer.tabSetSelection(TABS, 5);
    EXPECT_EQ(peer.tabSelection(TABS), 1) << "a tab that does not exist";
    EXPECT_EQ((dialog.notices[{TABS, ui::code::TAB_SELECTION_CHANGED}]), 0) << "the program's choice is no user's pick";

    peer.progressSetRange(PROGRESS, 0, 10);
    // Positions are clamped to the 0 to 10 range: 15 becomes 10, a step of -20 gives 0, and 5 plus
    // a step of 3 gives 8.
    peer.progressSetPosition(PROGRESS, 15);
    EXPECT_EQ(peer.progressPosition(PROGRESS), 10);
    peer.progressStep(PROGRESS, -20);
    EXPECT_EQ(peer.progressPosition(PROGRESS), 0);
    peer.progressSetPosition(PROGRESS, 5);
    peer.progressStep(PROGRESS, 3);
    EXPECT_EQ(peer.progressPosition(PROGRESS), 8);
}

inline const std::vector<ConformanceCase>& conformanceCases() {
    // Each name becomes a test name through caseName, so the names must be unique and made only of
    // letters and digits.
    static const std::vector<ConformanceCase> cases = {
        {"LifeAndButtons", lifeAndButtonsReachTheHandlers},
        {"ModalEndedAtOnce", aModalDialogEndedAtOnceReturnsItsResult},
        {"EditFields", editFieldsNotifyAsThePlatformDoes},
        {"RadioButtons", radioButtonsFollowTheClickedOne},
        {"SortedComboBox", sortedComboBoxOrdersAndKeepsItsSelection},
        {"ListRowsAndColumns", listRowsAndColumnsGoWhereAsked},
        {"SingleSelectionList", singleSelectionListReportsEachStateChange},
        {"MultipleSelectionList", multipleSelectionListKeepsEveryRow},
        {"ListHitTest", hitTestingFindsTheRowUnderAPoint},
        {"TabsAndProgressBar", tabsAndProgressBarKeepToTheirRange},
    };
    return cases;
}

// Gives the parameterised test its suffix from the case's name.
inline std::string caseName(const ::testing::TestParamInfo<ConformanceCase>& info) { return info.param.name; }

}  // namespace ticora::test
