// What both backends must do alike with edit fields and radio buttons: the
// change notices of program-set and typed text (a single-line field reports
// text the program sets, a multi-line one does not), the selection, the
// read-only switch and the radio buttons. Run on the in-memory windows
// natively and under wine, and on the real windows under wine.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "ui/framework/dialog.h"
#include "ui/framework/window_styles.h"

namespace ticora::test {

constexpr int SINGLE_LINE = 101;
constexpr int MULTI_LINE = 102;
constexpr int FIRST_RADIO = 103;
constexpr int SECOND_RADIO = 104;

inline const ui::DialogLayout& editFieldLayout() {
    using namespace ui;
    constexpr uint32_t FIELD = ws::VISIBLE | ws::TABSTOP | ws::BORDER | es::CENTER;
    static const ControlLayout controls[] = {
        {SINGLE_LINE, ControlKind::Edit, "", 10, 10, 60, 14, FIELD, 0, 0},
        {MULTI_LINE, ControlKind::Edit, "", 10, 30, 60, 14, FIELD | es::MULTILINE, 0, 0},
        {FIRST_RADIO, ControlKind::Button, "First", 10, 50, 60, 10, ws::VISIBLE | bs::AUTORADIOBUTTON | ws::GROUP, 0, 0},
        {SECOND_RADIO, ControlKind::Button, "Second", 10, 62, 60, 10, ws::VISIBLE | bs::AUTORADIOBUTTON, 0, 0},
        {CONTROL_CANCEL, ControlKind::Button, "Cancel", 80, 10, 40, 14, ws::VISIBLE | ws::TABSTOP, 0, 0},
    };
    static const DialogLayout layout{900, "Edit fields", 130, 80, "MS Sans Serif", 8,
                                     ws::POPUP | ws::VISIBLE | ws::CAPTION | ds::MODALFRAME | ds::SETFONT, 0, controls,
                                     std::size(controls)};
    return layout;
}

class NoticeDialog : public CDialog {
public:
    NoticeDialog() : CDialog(editFieldLayout()) {}
    ~NoticeDialog() override { DestroyWindow(); }
    bool OnCommand(int id, int code) override {
        ++commands[{id, code}];
        return true;
    }
    int changes(int id) { return commands[{id, ui::code::EDIT_CHANGED}]; }
    std::map<std::pair<int, int>, int> commands;
};

// How a user types one character into a field and clicks a button on one
// backend.
struct UserActions {
    std::function<void(int id, char ch)> type;
    std::function<void(int id)> click;
};

inline void checkEditFieldConformance(NoticeDialog& dialog, const UserActions& user) {
    ui::DialogPeer& peer = dialog.peer();

    peer.setText(SINGLE_LINE, "1:30");
    peer.setText(MULTI_LINE, "AB");
    EXPECT_EQ(dialog.changes(SINGLE_LINE), 1) << "single-line text set by the program";
    EXPECT_EQ(dialog.changes(MULTI_LINE), 0) << "multi-line text set by the program";
    EXPECT_EQ(peer.editSelection(SINGLE_LINE), (ui::TextSelection{0, 0}));

    peer.setFocus(SINGLE_LINE);
    EXPECT_EQ(peer.editSelection(SINGLE_LINE), (ui::TextSelection{0, 4})) << "focus selects the whole text";
    peer.editSetSelection(SINGLE_LINE, 1, 1);
    user.type(SINGLE_LINE, '5');
    EXPECT_EQ(peer.text(SINGLE_LINE), "15:30");
    EXPECT_EQ(peer.editSelection(SINGLE_LINE), (ui::TextSelection{2, 2}));
    user.type(SINGLE_LINE, '\b');
    EXPECT_EQ(peer.text(SINGLE_LINE), "1:30");
    EXPECT_EQ(dialog.changes(SINGLE_LINE), 3) << "typed into a single-line field";

    peer.editSetSelection(MULTI_LINE, 0, -1);
    user.type(MULTI_LINE, 'C');
    EXPECT_EQ(peer.text(MULTI_LINE), "C");
    EXPECT_EQ(dialog.changes(MULTI_LINE), 1) << "typed into a multi-line field";

    peer.editSetReadOnly(MULTI_LINE, true);
    EXPECT_NE(peer.style(MULTI_LINE) & ui::es::READONLY, 0u);
    user.type(MULTI_LINE, 'D');
    EXPECT_EQ(peer.text(MULTI_LINE), "C");
    EXPECT_EQ(dialog.changes(MULTI_LINE), 1) << "typed into a read-only field";
    peer.editSetReadOnly(MULTI_LINE, false);
    EXPECT_EQ(peer.style(MULTI_LINE) & ui::es::READONLY, 0u);

    dialog.CheckRadioButton(FIRST_RADIO, SECOND_RADIO, FIRST_RADIO);
    EXPECT_TRUE(peer.isChecked(FIRST_RADIO));
    EXPECT_FALSE(peer.isChecked(SECOND_RADIO));
    user.click(SECOND_RADIO);
    EXPECT_FALSE(peer.isChecked(FIRST_RADIO));
    EXPECT_TRUE(peer.isChecked(SECOND_RADIO));
    EXPECT_EQ((dialog.commands[{SECOND_RADIO, ui::code::BUTTON_CLICKED}]), 1);
}

}  // namespace ticora::test
