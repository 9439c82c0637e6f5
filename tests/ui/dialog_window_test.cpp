// The Edit Time and Add Time Program dialogs in real windows under the
// platform: typed with keyboard input as a user types, the colours the
// fields paint with, and pictures of both dialogs for each table.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "model/configuration_file.h"
#include "model/new_program.h"
#include "bus/sim_bus.h"
#include "devices/ticora_device.h"
#include "ui/main_dialog.h"
#include "test_programs.h"
#include "ui/add_time_dlg.h"
#include "ui/application_title.h"
#include "ui/edit_time_dlg.h"
#include "ui/field_look.h"
#include "ui/framework/win32/win32_backend.h"
#include "ui/resources/resource_ids.h"
#include "window_probe.h"
#include "working_directory.h"

namespace {

using ticora::test::textOf;
using ticora::test::waitFor;

// The five time fields in dialog order; labels and fields are read in this same order, so
// colours[i+1] belongs to TIME_FIELDS[i].
constexpr int TIME_FIELDS[PROGRAM_FIELDS] = {IDC_TIME_FIELD_1, IDC_TIME_FIELD_2, IDC_TIME_FIELD_3, IDC_TIME_FIELD_4,
                                             IDC_TIME_FIELD_5};

// Polls for a top-level window of the system dialog class with this caption until it is visible,
// and returns whatever was found last, possibly nullptr.
HWND findDialog(const char* caption) {
    HWND found = nullptr;
    waitFor([&] {
        found = FindWindowA("#32770", caption);
        return found && IsWindowVisible(found);
    });
    return found;
}

// Presses and releases the keys of each character, as the keyboard would.
void typeKeys(const std::string& keys) {
    for (const char ch : keys) {
        std::vector<INPUT> inputs;
        auto key = [&inputs](WORD vk, bool up) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = vk;
            input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, 0));
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(input);
        };
        // Backspace is mapped by hand; for other characters VkKeyScanA puts the key in the low
        // byte and the shift state in the high one, bit 0 meaning Shift.
        const SHORT scan = ch == '\b' ? VK_BACK : VkKeyScanA(ch);
        const WORD vk = LOBYTE(scan);
        const bool shift = (HIBYTE(scan) & 1) != 0;
        if (shift) key(VK_SHIFT, false);
        key(vk, false);
        key(vk, true);
        if (shift) key(VK_SHIFT, true);
        // One SendInput per character keeps the Shift press and release around just that key.
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }
}

// Moves the focus to a field as the Tab key would, which selects its whole
// text, then types; true once the field shows the expected text. Every
// sequence ends with a key the field takes, so its text is final only when
// all keys have arrived.
bool typeInto(HWND dialog, int id, const std::string& keys, const std::string& expected) {
    HWND field = GetDlgItem(dialog, id);
    // Keyboard input goes to the foreground window, so the dialog is brought forward before
    // typing.
    SetForegroundWindow(dialog);
    // With TRUE as lParam, WM_NEXTDLGCTL takes wParam as the control's handle, and moving the
    // focus this way selects an edit's whole text, so typing replaces it.
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    typeKeys(keys);
    // False when the text has not matched within waitFor's limit.
    return waitFor([&] { return textOf(field) == expected; });
}

// The control that has the keyboard focus in the dialog's thread.
int focusedId(HWND dialog) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    // The dialog runs on another thread, so its focus is read from that thread's GUI info;
    // GetFocus here would only see this thread's. 0 when nothing has the focus.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info) || !info.hwndFocus) return 0;
    return GetDlgCtrlID(info.hwndFocus);
}

// Posted, not sent: the OK handler may show a message box, and a sent message would block this
// thread until that box closed, leaving nobody to answer it.
void clickOk(HWND dialog) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

struct Painted {
    // Each colour stays CLR_INVALID when it could not be read.
    COLORREF brush = CLR_INVALID;
    COLORREF textBackground = CLR_INVALID;
    COLORREF text = CLR_INVALID;
    COLORREF pixel = CLR_INVALID;
};

// The answer the dialog gives to a field's control-colour query, and a
// pixel of the field's background as the screen shows it.
Painted paintedColours(HWND dialog, int id) {
    HWND field = GetDlgItem(dialog, id);
    Painted p;
    HDC screen = GetDC(nullptr);
    // A memory context of the test's own takes the handler's text and background colours, which
    // are read back from it below.
    HDC memory = CreateCompatibleDC(screen);
    // A read-only edit asks its parent with WM_CTLCOLORSTATIC and others with WM_CTLCOLOREDIT; the
    // query is sent as the field itself would send it.
    const bool readOnly = (GetWindowLongA(field, GWL_STYLE) & ES_READONLY) != 0;
    auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
        dialog, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(memory),
        reinterpret_cast<LPARAM>(field)));
    LOGBRUSH description{};
    // GetObject fills a LOGBRUSH for a brush handle; a short or failed read leaves the brush
    // colour invalid.
    if (brush && GetObjectA(brush, sizeof description, &description) == sizeof description) p.brush = description.lbColor;
    p.textBackground = GetBkColor(memory);
    p.text = GetTextColor(memory);
    DeleteDC(memory);
    // RDW_UPDATENOW paints before returning, so the pixel below is read from the repainted field.
    RedrawWindow(field, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // A point 3 pixels in from the field's client corner, expected to show the background.
    POINT corner{3, 3};
    ClientToScreen(field, &corner);
    p.pixel = GetPixel(screen, corner.x, corner.y);
    ReleaseDC(nullptr, screen);
    return p;
}

// A picture of the window among the build's artifacts.
bool writeScreenshot(HWND window, const std::string& name) {
    std::filesystem::create_directories(ARTIFACT_DIR);
    // All children are repainted and given 200 ms before the capture.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(200);
    return ticora::test::writeScreenshot(window, ticora::test::windowsPath(std::string(ARTIFACT_DIR) + "/" + name));
}

// The text of the message box with the given caption, closed with a button.
std::string answerMessageBox(const char* caption, int button = IDOK) {
    HWND box = findDialog(caption);
    // The placeholder cannot equal an expected message, so a missing box fails the comparison.
    if (!box) return "<no message box>";
    std::string text;
    // Of the box's Static children that have text, the last one is kept as the message.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(child, name, sizeof name);
        if (lstrcmpiA(name, "Static") == 0 && GetWindowTextLengthA(child) > 0) text = textOf(child);
    }
    // The button is posted, then the helper waits until no box with this caption remains, so the
    // next step starts from the dialog.
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    waitFor([caption] { return FindWindowA("#32770", caption) == nullptr; });
    return text;
}

class DialogWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ui::setBackend(&backend); }
    void TearDown() override { ui::setBackend(nullptr); }

    // Runs the dialog modally here while drive acts on its window from a
    // second thread, as a user would; the dialog is cancelled if drive
    // leaves it open.
    int runDriven(CDialog& dialog, const char* caption, const std::function<void(HWND)>& drive) {
        std::atomic<bool> found{false};
        // DoModal runs this thread's message loop, so the user's actions come from a second thread
        // that finds the dialog by its caption.
        std::thread user([&] {
            HWND window = findDialog(caption);
            if (!window) return;
            // Atomic because the flag is set on the user thread and read here after join.
            found = true;
            drive(window);
            // Cancel is posted only when drive left the window alive, so DoModal returns even when
            // drive leaves the dialog open.
            if (IsWindow(window)) PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        const int result = dialog.DoModal();
        user.join();
        EXPECT_TRUE(found) << caption << " did not appear";
        return result;
    }

    ui::win32::Win32Backend backend;
};

// labels and fields are the Edit Time dialog's texts in screen order; generatedName is its name at
// opening and regeneratedName the name after firstFieldKeys.
struct TableCase {
    const char* name;
    TableKind kind;
    const char* total;                 // typed into the Add Time Program dialog
    std::vector<std::string> labels;
    std::vector<std::string> fields;   // of the program derived from the total
    std::string generatedName;
    const char* firstFieldKeys;        // typed over field 1
    std::string regeneratedName;
};

class DialogWindowTableTest : public DialogWindowTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(DialogWindowTableTest, AddThenEditAsAUserTypesThem) {
    const TableCase& c = GetParam();
    // The table's name goes into the screenshot file names.
    const std::string table = c.kind == TableKind::CountUp ? "count-up" : "count-down";

    CAddTimeDlg add;
    std::string addOpenText;
    int addFocus = 0;
    Painted addColours;
    std::string addRefusal;
    bool addTyped = false, addShot = false;
    const int addResult = runDriven(add, "Add Time Program", [&](HWND dialog) {
        addOpenText = textOf(GetDlgItem(dialog, IDC_TOTAL_TIME));
        addFocus = focusedId(dialog);
        addColours = paintedColours(dialog, IDC_TOTAL_TIME);
        // Letters are swallowed; 100:00 is refused with a message.
        addTyped = typeInto(dialog, IDC_TOTAL_TIME, "1x00:00", "100:00");
        clickOk(dialog);
        // The refusal comes as a message box captioned with the application title; answering it
        // returns to the dialog, still open.
        addRefusal = answerMessageBox(APPLICATION_TITLE);
        // The focus move selects 100:00, so c.total replaces it rather than being appended.
        addTyped = addTyped && typeInto(dialog, IDC_TOTAL_TIME, c.total, c.total);
        addShot = writeScreenshot(dialog, "add-time-" + table + ".bmp");
        clickOk(dialog);
        waitFor([dialog] { return !IsWindow(dialog); });
    });
    EXPECT_EQ(addOpenText, "0:00");
    EXPECT_EQ(addFocus, IDC_TOTAL_TIME);
    EXPECT_TRUE(addTyped);
    EXPECT_EQ(addColours.brush, FIELD_BACKGROUND_TIME);
    EXPECT_EQ(addColours.textBackground, FIELD_BACKGROUND_TIME);
    EXPECT_EQ(addColours.text, RGB(0, 0, 0));
    EXPECT_EQ(addColours.pixel, FIELD_BACKGROUND_TIME);
    EXPECT_EQ(addRefusal, TOTAL_TIME_INVALID_MESSAGE);
    EXPECT_TRUE(addShot);
    ASSERT_EQ(addResult, IDOK);

    CEditTimeDlg edit;
    // Edit Time starts from the program the table kind derives from the accepted total.
    edit.m_program = deriveProgramFromTotal(c.kind, add.m_totalTime);
    edit.m_kind = c.kind;
    std::vector<std::string> labels, fields;
    std::string openName, regenerated, afterOtherField;
    int editFocus = 0;
    bool bannerShown = false, nameReadOnly = false, manualAfterRewrite = true, shot = false, typed = false;
    bool manualChecked = false, automaticChecked = true, editableAfterClick = false;
    std::vector<Painted> colours;
    const int editResult = runDriven(edit, "Edit Time", [&](HWND dialog) {
        const int labelIds[] = {IDC_TIME_LABEL_1, IDC_TIME_LABEL_2, IDC_TIME_LABEL_3, IDC_TIME_LABEL_4,
                                IDC_TIME_LABEL_5};
        for (int id : labelIds) labels.push_back(textOf(GetDlgItem(dialog, id)));
        for (int id : TIME_FIELDS) fields.push_back(textOf(GetDlgItem(dialog, id)));
        openName = textOf(GetDlgItem(dialog, IDC_PROGRAM_NAME));
        editFocus = focusedId(dialog);
        HWND banner = GetDlgItem(dialog, IDC_TABLE_BANNER);
        // The banner counts as shown when it is a bitmap static that holds an image.
        bannerShown = (GetWindowLongA(banner, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP &&
                      SendMessageA(banner, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
        nameReadOnly = (GetWindowLongA(GetDlgItem(dialog, IDC_PROGRAM_NAME), GWL_STYLE) & ES_READONLY) != 0;
        colours.push_back(paintedColours(dialog, IDC_PROGRAM_NAME));
        for (int id : TIME_FIELDS) colours.push_back(paintedColours(dialog, id));
        shot = writeScreenshot(dialog, "edit-time-" + table + ".bmp");

        // The focus move selects field 1's text and the backspace clears it, so the field then
        // holds exactly firstFieldKeys.
        typed = typeInto(dialog, IDC_TIME_FIELD_1, std::string("\b") + c.firstFieldKeys, c.firstFieldKeys);
        regenerated = textOf(GetDlgItem(dialog, IDC_PROGRAM_NAME));
        // The program's own rewrites of the name are no change by the user.
        manualAfterRewrite = edit.m_manual != 0;
        // Field 2 is changed too; the expectations below require the name to stay as it was
        // regenerated.
        typed = typeInto(dialog, IDC_TIME_FIELD_2, "\b0", "0") && typed;
        afterOtherField = textOf(GetDlgItem(dialog, IDC_PROGRAM_NAME));
        writeScreenshot(dialog, "edit-time-" + table + "-typed.bmp");

        HWND name = GetDlgItem(dialog, IDC_PROGRAM_NAME);
        // Clicking Manual makes the name editable; since the click is posted, the wait is for the
        // read-only style to go.
        PostMessageA(GetDlgItem(dialog, IDC_MANUAL_NAME), BM_CLICK, 0, 0);
        editableAfterClick = waitFor([name] { return (GetWindowLongA(name, GWL_STYLE) & ES_READONLY) == 0; });
        manualChecked = IsDlgButtonChecked(dialog, IDC_MANUAL_NAME) == BST_CHECKED;
        automaticChecked = IsDlgButtonChecked(dialog, IDC_AUTOMATIC_NAME) == BST_CHECKED;
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        waitFor([dialog] { return !IsWindow(dialog); });
    });
    EXPECT_EQ(editResult, IDCANCEL);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(openName, c.generatedName);
    EXPECT_EQ(editFocus, IDC_TIME_FIELD_1);
    EXPECT_TRUE(bannerShown);
    EXPECT_TRUE(nameReadOnly);
    ASSERT_EQ(colours.size(), 6u);
    // Entry 0 is the name field, painted in the name colour; entries 1 to 5 are the time fields.
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(i);
        const COLORREF expected = i == 0 ? FIELD_BACKGROUND_NAME : FIELD_BACKGROUND_TIME;
        EXPECT_EQ(colours[i].brush, expected);
        EXPECT_EQ(colours[i].textBackground, expected);
        EXPECT_EQ(colours[i].text, RGB(0, 0, 0));
        EXPECT_EQ(colours[i].pixel, expected);
    }
    EXPECT_TRUE(shot);
    EXPECT_TRUE(typed);
    EXPECT_EQ(regenerated, c.regeneratedName);
    EXPECT_FALSE(manualAfterRewrite);
    EXPECT_EQ(afterOtherField, c.regeneratedName);
    EXPECT_TRUE(editableAfterClick);
    EXPECT_TRUE(manualChecked);
    EXPECT_FALSE(automaticChecked);
    // The Manual choice has reached m_manual even though the dialog was cancelled.
    EXPECT_EQ(edit.m_manual, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DialogWindowTableTest,
    ::testing::Values(TableCase{"CountUp", TableKind::CountUp, "3:00", {"Green", "Yellow", "Total/Red", "Over", "Stop"},
                                {"2:00", "2:30", "3:00", "3:30", "8:00"}, " 2-3 ", "30", "30:-3 "},
                      TableCase{"CountDown", TableKind::CountDown, "10:00",
                                {"Total/Red", "Green", "Yellow", "Over", "Stop"},
                                {"10:00", "10:00", "1:40", "0:30", "5:00"}, "10:00 ", "5:30", " 5:30 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogWindowTest, ANameTypedInManualModeIsStoredAndABadOneRefused) {
    CEditTimeDlg edit;
    edit.m_program = program("ABC", 60, 120, 180, 210, 480, 1);
    edit.m_kind = TableKind::CountUp;
    std::string refusal;
    bool typed = false;
    const int result = runDriven(edit, "Edit Time", [&](HWND dialog) {
        // Letters the device lacks are swallowed: "Go" leaves nothing.
        typed = typeInto(dialog, IDC_PROGRAM_NAME, "Go123:4", "123:4");
        clickOk(dialog);
        // The name is checked on OK; the refusal has its own caption and leaves the dialog open
        // for another try.
        refusal = answerMessageBox(INVALID_INPUT_CAPTION);
        // The backspace clears the selected 123:4 before ab:1 is typed.
        typed = typeInto(dialog, IDC_PROGRAM_NAME, "\bab:1", "ab:1") && typed;
        clickOk(dialog);
        waitFor([dialog] { return !IsWindow(dialog); });
    });
    EXPECT_TRUE(typed);
    EXPECT_EQ(refusal, "Invalid input! Program name could not be translated to Ticora.");
    ASSERT_EQ(result, IDOK);
    // Only the name changed; every other argument is as it was passed in.
    EXPECT_EQ(edit.m_program, program("ab:1", 60, 120, 180, 210, 480, 1));
}

TEST_F(DialogWindowTest, TheSystemMenuClosesEitherDialogWithCancelAndKeepsWhatWasTyped) {
    CAddTimeDlg add;
    const TimeProgram start = program("ABC", 60, 120, 180, 210, 480, 1);
    CEditTimeDlg edit;
    edit.m_program = start;
    edit.m_kind = TableKind::CountUp;
    // Case holds references, so the dialogs checked after the loop are the ones that were driven.
    struct Case {
        CDialog& dialog;
        const char* caption;
        int field;
    } cases[] = {{add, "Add Time Program", IDC_TOTAL_TIME}, {edit, "Edit Time", IDC_TIME_FIELD_5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        bool typed = false, closed = false;
        const int result = runDriven(c.dialog, c.caption, [&](HWND dialog) {
            typed = typeInto(dialog, c.field, "\b9:00", "9:00");
            PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            closed = waitFor([dialog] { return !IsWindow(dialog); });
        });
        EXPECT_TRUE(typed);
        EXPECT_TRUE(closed);
        EXPECT_EQ(result, IDCANCEL);
    }
    // Neither dialog stores what was typed: the total stays 0 and the program stays as it started.
    EXPECT_EQ(add.m_totalTime, 0);
    EXPECT_EQ(edit.m_program, start);
}

// Moves the pointer to a point of the screen and presses the left button
// there clicks times. The clicks wait until the system reports the pointer
// at its new place: a loaded display may still deliver a motion from before
// the move, and a click sent at once would land where the pointer was.
// Says whether the pointer got there.
bool mouseAt(POINT screen, int clicks) {
    auto arrived = [screen] {
        POINT now{};
        return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y;
    };
    SetCursorPos(screen.x, screen.y);
    bool there = waitFor(arrived, 2000);
    Sleep(50);
    there = there && arrived();
    // With clicks 0 the pointer only moves, which the tip test uses to hover; two clicks sent back
    // to back make a double click.
    for (int i = 0; i < clicks; ++i) {
        INPUT press[2] = {};
        press[0].type = press[1].type = INPUT_MOUSE;
        press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, press, sizeof(INPUT));
    }
    return there;
}

POINT rowCentre(HWND list, int row) {
    RECT r{};
    // LVM_GETITEMRECT reads left as the part of the row wanted, here the label; the point is 10
    // pixels into it and halfway down.
    r.left = LVIR_LABEL;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    POINT p{r.left + 10, (r.top + r.bottom) / 2};
    ClientToScreen(list, &p);
    return p;
}

POINT controlCentre(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    // GetWindowRect is already in screen coordinates, so no conversion is needed.
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string cellText(HWND list, int row, int column) {
    // Cells longer than 63 characters come back cut off.
    char text[64] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return text;
}

// The text of the window's tool tip while it shows; other controls, such as
// the list, keep tips of their own.
std::string visibleTip(HWND window) {
    std::string found;
    // Tool tips are top-level windows; each visible one owned by this window is read, the last one
    // wins, and the result is empty when none shows.
    for (HWND tip = FindWindowExA(nullptr, nullptr, TOOLTIPS_CLASSA, nullptr); tip;
         tip = FindWindowExA(nullptr, tip, TOOLTIPS_CLASSA, nullptr))
        if (GetWindow(tip, GW_OWNER) == window && IsWindowVisible(tip)) found = textOf(tip);
    return found;
}

class MainWindowRealTest : public DialogWindowTest {
protected:
    void SetUp() override {
        DialogWindowTest::SetUp();
        // Three count-up programs, P0 to P2 with totals of 180 to 182 seconds, are written to
        // b.cfg, so the list has three rows once it is picked.
        TimerConfiguration config;
        for (int i = 0; i < 3; ++i)
            config.tables[0][static_cast<size_t>(i)] = program("P" + std::to_string(i), 60, 120, 180 + i, 240, 300);
        ASSERT_EQ(writeConfigurationFile(config, "b.cfg"), WriteOutcome::Written);
        // The device library is switched to the simulated bus before any window opens.
        ASSERT_TRUE(keyhive::sim::useSimulatedBus());
        // timerAttached is virtual and called from SetUp, not from the constructor, so a
        // subclass's override takes effect.
        if (timerAttached()) keyhive::sim::plugTicora(keyhive::sim::simBus());
    }
    virtual bool timerAttached() const { return true; }
    void TearDown() override {
        // Unplugged before the backend is cleared, so no simulated device outlives the test.
        keyhive::sim::simBus().unplugAll();
        DialogWindowTest::TearDown();
    }

    ScratchWorkingDirectory folder;
};

TEST_F(MainWindowRealTest, RowsPickedWithMouseAndKeysDriveTheButtonsAndADoubleClickEdits) {
    CMainDialog main;
    bool listed = false, disabledAtFirst = false, pointerArrived = false, clickedFollowed = false, keyFollowed = false;
    int clickedRow = -1, keyedRow = -1;
    bool editOpened = false, edited = false;
    std::string editedName, editedStop;
    const int result = runDriven(main, "PC Ticora Configuration", [&](HWND window) {
        HWND combo = GetDlgItem(window, IDC_CONFIGURATION_FILES);
        HWND list = GetDlgItem(window, IDC_PROGRAM_LIST);
        // CB_SETCURSEL does not notify the parent, so the change notice is sent by hand.
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CONFIGURATION_FILES, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
        listed = SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == 3;
        disabledAtFirst = !IsWindowEnabled(GetDlgItem(window, IDC_EDIT_PROGRAM));
        SetForegroundWindow(window);
        // The keyboard and mouse input below reaches only the window in the foreground.
        waitFor([window] { return GetForegroundWindow() == window; }, 2000);

        // Waits until row is the selected one and Edit, Delete, Move Up and Move Down are all
        // enabled.
        auto rowCommandsFollow = [window, list](int row) {
            return waitFor([=] {
                // LVM_GETNEXTITEM from -1 with LVNI_SELECTED gives the first selected row.
                return SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED) == row &&
                       IsWindowEnabled(GetDlgItem(window, IDC_EDIT_PROGRAM)) &&
                       IsWindowEnabled(GetDlgItem(window, IDC_DELETE_PROGRAM)) &&
                       IsWindowEnabled(GetDlgItem(window, IDC_MOVE_UP)) &&
                       IsWindowEnabled(GetDlgItem(window, IDC_MOVE_DOWN));
            });
        };
        pointerArrived = mouseAt(rowCentre(list, 1), 1);
        clickedFollowed = rowCommandsFollow(1);
        clickedRow = main.selectedRow();
        INPUT down[2] = {};
        down[0].type = down[1].type = INPUT_KEYBOARD;
        down[0].ki.wVk = down[1].ki.wVk = VK_DOWN;
        down[1].ki.dwFlags = KEYEVENTF_KEYUP;
        // The Down arrow, pressed and released, moves the selection from row 1 to row 2.
        SendInput(2, down, sizeof(INPUT));
        keyFollowed = rowCommandsFollow(2);
        keyedRow = main.selectedRow();

        // A double click on row 0 opens Edit Time for that row's program.
        mouseAt(rowCentre(list, 0), 2);
        HWND edit = findDialog("Edit Time");
        editOpened = edit != nullptr;
        if (edit) {
            editedName = textOf(GetDlgItem(edit, IDC_PROGRAM_NAME));
            edited = typeInto(edit, IDC_TIME_FIELD_5, "\b9:00", "9:00");
            clickOk(edit);
            waitFor([] { return FindWindowA("#32770", "Edit Time") == nullptr; });
        }
        // Column 5 is Stop, after the name and four time columns.
        editedStop = cellText(list, 0, 5);

        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        // Closing with unsaved changes asks to save; No lets the window close without writing.
        answerMessageBox(SAVE_CHANGES_CAPTION, IDNO);
        waitFor([window] { return !IsWindow(window); });
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(listed);
    EXPECT_TRUE(disabledAtFirst);
    EXPECT_TRUE(pointerArrived);
    EXPECT_TRUE(clickedFollowed);
    EXPECT_EQ(clickedRow, 1);
    EXPECT_TRUE(keyFollowed);
    EXPECT_EQ(keyedRow, 2);
    EXPECT_TRUE(editOpened);
    EXPECT_EQ(editedName, "P0");
    EXPECT_TRUE(edited);
    EXPECT_EQ(editedStop, "9:00");
    // The edit is still flagged as unsaved after the window has closed.
    EXPECT_TRUE(main.configuration().tablesChanged);
}

// The transfer buttons are enabled while the timer is attached and disabled
// without it; either way pointing at one brings up its tip.
struct TimerCase {
    const char* name;
    bool attached;
};

// Lets gtest print a case by its name.
void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.name; }

class MainWindowTipTest : public MainWindowRealTest, public ::testing::WithParamInterface<TimerCase> {
protected:
    bool timerAttached() const override { return GetParam().attached; }
};

TEST_P(MainWindowTipTest, TheTransferButtonsShowTheirTipsAndOtherControlsNone) {
    const TimerCase& c = GetParam();
    CMainDialog main;
    // Each flag starts at the opposite of what is expected, so a drive that never ran fails the
    // test.
    bool transfersEnabled = !c.attached, shot = false, otherTipShown = true;
    std::string saveTip, loadTip, otherTip;
    const int result = runDriven(main, "PC Ticora Configuration", [&](HWND window) {
        HWND save = GetDlgItem(window, IDC_SAVE_TO_TICORA);
        HWND load = GetDlgItem(window, IDC_LOAD_FROM_TICORA);
        auto enabled = [save, load] { return IsWindowEnabled(save) && IsWindowEnabled(load); };
        // When attached, the buttons come on only once a tick has opened the link, so they are
        // awaited; when detached, they are checked once.
        transfersEnabled = c.attached ? waitFor(enabled) : enabled();
        SetForegroundWindow(window);
        // The tip that comes up at the control once the one before is gone.
        auto tipAt = [window](HWND control, const std::string& before, std::string& tip) {
            mouseAt(controlCentre(control), 0);
            waitFor([&] {
                tip = visibleTip(window);
                return !tip.empty() && tip != before;
            });
        };
        // The pointer is parked on Add program for 300 ms first, so reaching Save is a fresh move
        // onto it.
        mouseAt(controlCentre(GetDlgItem(window, IDC_ADD_PROGRAM)), 0);
        Sleep(300);
        tipAt(save, "", saveTip);
        shot = writeScreenshot(window, std::string("ticora-tool-tip-") + c.name + ".bmp");
        tipAt(load, saveTip, loadTip);
        mouseAt(controlCentre(GetDlgItem(window, IDC_OPEN_CONFIGURATION)), 0);
        // Long enough for a tip to come up where one is due.
        otherTipShown = waitFor(
            [&otherTip, &loadTip, window] {
                otherTip = visibleTip(window);
                return !otherTip.empty() && otherTip != loadTip;
            },
            2000);
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        waitFor([window] { return !IsWindow(window); });
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(transfersEnabled, c.attached);
    EXPECT_EQ(saveTip, "Download current table to Ticora");
    EXPECT_EQ(loadTip, "Upload data from Ticora to current table");
    EXPECT_TRUE(shot);
    // A tip at Open would be reported here with its text.
    EXPECT_FALSE(otherTipShown) << otherTip;
}

INSTANTIATE_TEST_SUITE_P(Timer, MainWindowTipTest,
                         ::testing::Values(TimerCase{"Attached", true}, TimerCase{"Detached", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
