// ticora.exe itself under the platform's windows, with the simulated timer
// attached: the main window as built from its template, the device found,
// a file picked, the About box, a picture of the window, and both transfers
// to and from the simulated timer with a picture of the progress window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/configuration_file.h"
#include "model/table_operations.h"
#include "ui/framework/win32/dialog_template.h"
#include "ui/framework/window_styles.h"
#include "ui/layouts/main_dialog_layout.h"
#include "ui/resources/resource_ids.h"
#include "test_programs.h"
#include "ticora_version.h"
#include "window_probe.h"
#include "working_directory.h"

namespace {

using ticora::test::textOf;
using ticora::test::waitFor;
using ticora::test::waitForDialog;
using ticora::test::windowsPath;
using ticora::test::writeScreenshot;

// The zeroed buffer leaves an empty name if the call fails, and a longer class name is cut to fit.
std::string classOf(HWND window) {
    char buffer[64] = {};
    GetClassNameA(window, buffer, sizeof buffer);
    return buffer;
}

// Maps each layout kind to the window class name of the control the dialog manager creates; the
// test compares these without regard to case.
const char* expectedClass(ui::ControlKind kind) {
    switch (kind) {
    case ui::ControlKind::Static: return "Static";
    case ui::ControlKind::Button: return "Button";
    case ui::ControlKind::ComboBox: return "ComboBox";
    case ui::ControlKind::ListView: return "SysListView32";
    case ui::ControlKind::Tab: return "SysTabControl32";
    case ui::ControlKind::Progress: return "msctls_progress32";
    case ui::ControlKind::Edit: return "Edit";
    }
    // Reached only for a value outside the enum; the empty name then fails the class check.
    return "";
}

// Dialog procedure for the twin: returning FALSE for every message leaves it all to default dialog
// handling.
INT_PTR CALLBACK ignoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Dialog units of another process's dialog cannot be mapped from here; a
// hidden twin made from the same template in this process maps them alike.
class DialogUnits {
public:
    // The common control classes are registered first, or a template holding a list view, tab or
    // progress bar would fail to create.
    explicit DialogUnits(const ui::DialogLayout& layout) : template_(ui::win32::buildDialogTemplate(layout)) {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
        twin_ = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEA>(template_.data()), nullptr,
                                           ignoreMessages, 0);
    }
    ~DialogUnits() {
        if (twin_) DestroyWindow(twin_);
    }
    bool valid() const { return twin_ != nullptr; }
    // MapDialogRect turns all four edges from dialog units into pixels using the twin's font.
    RECT map(int x, int y, int cx, int cy) const {
        RECT r{x, y, x + cx, y + cy};
        MapDialogRect(twin_, &r);
        return r;
    }

private:
    // Kept as a member for as long as the twin exists.
    std::vector<WORD> template_;
    HWND twin_ = nullptr;
};

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimerConfiguration config;
        // b.cfg holds two programs and a.cfg none; a sorts first, so it is the file selected at
        // start.
        config.tables[0][0] = program("TALK", 60, 120, 180, 240, 300);
        config.tables[0][1] = program("QUIZ", 5, 65, 600, 630, 660);
        ASSERT_EQ(writeConfigurationFile(config, "b.cfg"), WriteOutcome::Written);
        TimerConfiguration empty;
        ASSERT_EQ(writeConfigurationFile(empty, "a.cfg"), WriteOutcome::Written);

        // The null environment passed to CreateProcessA makes the child inherit this variable; it
        // is removed again right after so it does not stay set in the test process.
        SetEnvironmentVariableA("KEYHIVE_SIMULATE", "ticora");
        // The path is quoted so spaces in it do not split the command line, and a writable buffer
        // is passed.
        std::string command = "\"" + windowsPath(TICORA_EXE) + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        // The child's working directory is the scratch folder, where the .cfg files were just
        // written.
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder.path().string().c_str(), &startup, &process));
        SetEnvironmentVariableA("KEYHIVE_SIMULATE", nullptr);
        // Looks the window up by its caption, restricted to the child's process id.
        main = waitForDialog("PC Ticora Configuration", process.dwProcessId);
        ASSERT_NE(main, nullptr) << "the main window did not appear";
    }

    void TearDown() override {
        if (process.hProcess) {
            // The child is killed only if it is still running; both handles are closed either way.
            // hProcess is checked because SetUp may fail before the process exists.
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
    }

    HWND control(int id) const { return GetDlgItem(main, id); }

    ScratchWorkingDirectory folder;
    PROCESS_INFORMATION process{};
    HWND main = nullptr;
};

TEST_F(RealWindowTest, ShowsTheTemplateFindsTheTimerListsAFileAndCloses) {
    const ui::DialogLayout& layout = mainDialogLayout();

    const DialogUnits units(layout);
    ASSERT_TRUE(units.valid());
    RECT client{};
    GetClientRect(main, &client);
    // The client area must equal the template size mapped to pixels.
    const RECT expectedClient = units.map(0, 0, layout.cx, layout.cy);
    EXPECT_EQ(client.right, expectedClient.right);
    EXPECT_EQ(client.bottom, expectedClient.bottom);

    for (const ui::ControlLayout& c : layout) {
        // A control without an id cannot be found by GetDlgItem, so it is skipped.
        if (c.id == ui::CONTROL_NONE) continue;
        SCOPED_TRACE(c.id);
        HWND item = control(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_STRCASEEQ(classOf(item).c_str(), expectedClass(c.kind));
        // The identity and status lines change while running, so only buttons and the other labels
        // are compared with the template text.
        if (c.kind == ui::ControlKind::Button || (c.kind == ui::ControlKind::Static && c.id != IDC_IDENTITY_LINE &&
                                                  c.id != IDC_STATUS_LINE)) {
            EXPECT_EQ(textOf(item), c.text);
        }
        // The transfer buttons may already follow the timer.
        if (c.kind == ui::ControlKind::Button && c.id != IDC_SAVE_TO_TICORA && c.id != IDC_LOAD_FROM_TICORA) {
            // A button is enabled exactly when its template style lacks the disabled bit.
            EXPECT_EQ(IsWindowEnabled(item) != FALSE, (c.style & ui::ws::DISABLED) == 0);
        }
        // The dialog manager maps the place and the size each on its own.
        const RECT placed = units.map(c.x, c.y, 0, 0);
        const RECT size = units.map(0, 0, c.cx, c.cy);
        RECT actual{};
        GetWindowRect(item, &actual);
        // Converts both corners of the rectangle, as two POINTs, from screen coordinates to the
        // main window's client coordinates.
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, placed.left);
        EXPECT_EQ(actual.top, placed.top);
        // Combo boxes and labels are checked only for their place; a drop-down combo's window
        // height differs from its template height, which includes the list.
        if (c.kind != ui::ControlKind::ComboBox && c.kind != ui::ControlKind::Static) {
            EXPECT_EQ(actual.right - actual.left, size.right);
            EXPECT_EQ(actual.bottom - actual.top, size.bottom);
        }
    }

    // Waits until the device is found; on failure the message shows the last status text.
    ASSERT_TRUE(waitFor([this] { return textOf(control(IDC_STATUS_LINE)) == "Device Ready"; }))
        << textOf(control(IDC_STATUS_LINE));
    // The program enables the buttons just after it sets the text; this
    // process may look in between.
    EXPECT_TRUE(waitFor(
        [this] {
            return IsWindowEnabled(control(IDC_SAVE_TO_TICORA)) && IsWindowEnabled(control(IDC_LOAD_FROM_TICORA));
        },
        2000));
    EXPECT_EQ(textOf(control(IDC_IDENTITY_LINE)), "Ticora Timer by Keyhive Devices -Ver 256");

    HWND combo = control(IDC_CONFIGURATION_FILES);
    // Two files are listed; the first is selected but not read, so the list is empty.
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    HWND list = control(IDC_PROGRAM_LIST);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);

    // CB_SETCURSEL does not send CBN_SELCHANGE, so the notification is sent by hand; SendMessage
    // waits for the handler, so the count right after already reflects b.cfg.
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_CONFIGURATION_FILES, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);

    // Brings the window forward, forces a full repaint and waits briefly so the screenshot shows a
    // painted window.
    SetForegroundWindow(main);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    std::filesystem::create_directories(ARTIFACT_DIR);
    EXPECT_TRUE(writeScreenshot(main, windowsPath(std::string(ARTIFACT_DIR) + "/ticora-main-window.bmp")));

    // Posted rather than sent, since the About box runs a modal loop in the other process and a
    // sent message would not return until it closed.
    PostMessageA(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND about = waitForDialog("About Ticora Config", process.dwProcessId);
    ASSERT_NE(about, nullptr);
    const std::string aboutText = textOf(GetDlgItem(about, IDC_ABOUT_TEXT));
    // rfind with position 0 returns 0 only when the text starts with this prefix.
    EXPECT_EQ(aboutText.rfind("Ticora Config v" TICORA_VERSION_TEXT "\n\nKEYHIVE Library v" TICORA_FILE_VERSION_TEXT "\n\n", 0),
              0u)
        << aboutText;
    const std::string last = "\n\nTicora Project\nCopyright (C) 2026 Ticora Project";
    // min keeps substr in range when the text is shorter than the suffix; the comparison then
    // simply fails.
    EXPECT_EQ(aboutText.substr(aboutText.size() - std::min(aboutText.size(), last.size())), last) << aboutText;
    // The unnamed icon control shows icon 137.
    HWND icon = nullptr;
    for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
    ASSERT_NE(icon, nullptr);
    // A nonzero handle from STM_GETICON means an icon is loaded.
    EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
    PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The About box must be gone before the main window is told to close.
    ASSERT_TRUE(waitFor([about] { return !IsWindow(about); }));

    PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    // Starts at 1 so that a failed GetExitCodeProcess call counts as a failure.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace

namespace {

// Programs whose names the device shows as they are, so that they come back
// from it unchanged but for trailing blanks.
TimerConfiguration numberedConfiguration(int countUp, int countDown) {
    // Count-up programs are named C1, C2 and so on with times rising by index; count-down programs
    // are D1, D2 and so on, their fifth time always 600.
    TimerConfiguration config;
    for (int i = 0; i < countUp; ++i)
        config.tables[0][static_cast<size_t>(i)] = program("C" + std::to_string(i + 1), i + 1, i + 2, i + 3, i + 4, i + 5);
    for (int i = 0; i < countDown; ++i)
        config.tables[1][static_cast<size_t>(i)] = program("D" + std::to_string(i + 1), i + 1, i + 2, i + 3, i + 4, 600);
    return config;
}

// The main window with two more files to send: c (3 + 2 programs) and full
// (64 + 64); the combo box lists a, b, c, full.
class TransferWindowTest : public RealWindowTest {
protected:
    // Both files must exist before the base SetUp starts the program, which lists the directory
    // when it starts.
    void SetUp() override {
        TimerConfiguration small = numberedConfiguration(3, 2);
        TimerConfiguration full = numberedConfiguration(64, 64);
        ASSERT_EQ(writeConfigurationFile(small, "c.cfg"), WriteOutcome::Written);
        ASSERT_EQ(writeConfigurationFile(full, "full.cfg"), WriteOutcome::Written);
        RealWindowTest::SetUp();
        // No test begins until the device is ready and both transfer buttons are enabled.
        ASSERT_TRUE(waitFor([this] {
            return textOf(control(IDC_STATUS_LINE)) == "Device Ready" && IsWindowEnabled(control(IDC_SAVE_TO_TICORA)) &&
                   IsWindowEnabled(control(IDC_LOAD_FROM_TICORA));
        }));
    }

    // Sets the selection and sends the change notification by hand, synchronously, so listed()
    // right after reflects the new file.
    void pick(int entry) {
        HWND combo = control(IDC_CONFIGURATION_FILES);
        SendMessageA(combo, CB_SETCURSEL, entry, 0);
        SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_CONFIGURATION_FILES, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }

    // Posted, not sent, so the test is not blocked while the handler runs a transfer or shows a
    // modal box.
    void press(int id) {
        PostMessageA(main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control(id)));
    }

    int listed() { return static_cast<int>(SendMessageA(control(IDC_PROGRAM_LIST), LVM_GETITEMCOUNT, 0, 0)); }

    // Waits for the report box with this caption, gives back its text and
    // closes it with OK.
    std::string dismissReport(const char* caption) {
        HWND box = nullptr;
        if (!waitFor([&box, caption] {
                // Message boxes use the standard dialog class, so the box is found by class and
                // caption; it must also be visible, since it can exist before it is shown.
                box = FindWindowA("#32770", caption);
                return box && IsWindowVisible(box);
            }))
            return "(no box \"" + std::string(caption) + "\")";
        std::string text;
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (classOf(child) == "Static" && !textOf(child).empty()) text = textOf(child);
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Waits until the box is gone, so a later call with the same caption cannot find this one
        // again.
        waitFor([caption] { return FindWindowA("#32770", caption) == nullptr; });
        return text;
    }
};

TEST_F(TransferWindowTest, BothTablesGoToTheTimerAndComeBackIntoClearedTables) {
    // Entry 2 is c.cfg: three count-up and two count-down programs.
    pick(2);
    ASSERT_EQ(listed(), 3);

    // Save To Ticora sends the tables to the device, which the program reports as a download.
    press(IDC_SAVE_TO_TICORA);
    EXPECT_EQ(dismissReport("Download Complete"), "Download Complete!");
    EXPECT_TRUE(waitFor([this] { return textOf(control(IDC_STATUS_LINE)) == "Download Complete."; }));

    pick(0);  // a.cfg: both tables empty
    ASSERT_EQ(listed(), 0);
    // Loading fills the cleared tables from the device; three rows show afterwards.
    press(IDC_LOAD_FROM_TICORA);
    EXPECT_EQ(dismissReport("Upload Complete"), "Upload Complete!");
    EXPECT_TRUE(waitFor([this] { return textOf(control(IDC_STATUS_LINE)) == "Upload Complete."; }));
    EXPECT_EQ(listed(), 3);

    // What the timer gave back, written out by the program itself.
    press(IDC_SAVE_CONFIGURATION);
    TimerConfiguration back;
    // The click is posted, so the file may be written later; the loop polls until the file reads
    // back with three count-up programs.
    ASSERT_TRUE(waitFor([&back] { return readConfigurationFile(back, "a.cfg") == ReadOutcome::Accepted &&
                                         countPrograms(back, TableKind::CountUp) == 3; }));
    const TimerConfiguration sent = numberedConfiguration(3, 2);
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(countPrograms(back, static_cast<TableKind>(t)), t == 0 ? 3 : 2);
        for (int i = 0; i < (t == 0 ? 3 : 2); ++i) {
            const TimeProgram& got = back.tables[static_cast<size_t>(t)][static_cast<size_t>(i)];
            const TimeProgram& want = sent.tables[static_cast<size_t>(t)][static_cast<size_t>(i)];
            // Only as many characters as the sent name has are compared; anything after them is
            // ignored.
            EXPECT_EQ(std::string(nameOf(got)).substr(0, nameOf(want).size()), nameOf(want));
            EXPECT_EQ(got.stopTime, want.stopTime);
            EXPECT_EQ(got.haltTime, want.haltTime);
        }
    }
}

TEST_F(TransferWindowTest, CancelInTheProgressWindowAbortsTheDownload) {
    // Entry 3 is full.cfg with 64 programs in each table, long enough to cancel part way through.
    pick(3);
    ASSERT_EQ(listed(), 64);

    press(IDC_SAVE_TO_TICORA);
    HWND progress = nullptr;
    HWND bar = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            progress = FindWindowA("#32770", "Download Progress");
            bar = progress ? GetDlgItem(progress, IDC_TRANSFER_PROGRESS_BAR) : nullptr;
            // Waits until the bar reaches at least 8, giving up after 5000 ms, so the cancel lands
            // mid-transfer and the screenshot shows progress.
            return bar && IsWindowVisible(progress) && SendMessageA(bar, PBM_GETPOS, 0, 0) >= 8;
        },
        5000))
        << "no progress window seen";
    std::filesystem::create_directories(ARTIFACT_DIR);
    EXPECT_TRUE(writeScreenshot(progress, windowsPath(std::string(ARTIFACT_DIR) + "/ticora-download-progress.bmp")));
    // Cancel is posted to the progress window itself, not to the main window.
    PostMessageA(progress, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(progress, IDCANCEL)));

    EXPECT_EQ(dismissReport("Download Failed"), "User Aborted Download");
    EXPECT_TRUE(waitFor([this] { return textOf(control(IDC_STATUS_LINE)) == "Download Aborted."; }));
    // The progress window is gone by the time the report has been dismissed.
    EXPECT_EQ(FindWindowA("#32770", "Download Progress"), nullptr);
    // The controls come back after the report, once the handler has ended.
    EXPECT_TRUE(waitFor([this] { return IsWindowEnabled(control(IDC_SAVE_TO_TICORA)) != FALSE; }));
    EXPECT_TRUE(waitFor([this] { return IsWindowEnabled(control(IDC_OPEN_CONFIGURATION)) != FALSE; }));
}

TEST_F(TransferWindowTest, EscapeInTheMainWindowDuringADownloadCancelsItThenCloses) {
    pick(3);
    ASSERT_EQ(listed(), 64);

    press(IDC_SAVE_TO_TICORA);
    ASSERT_TRUE(waitFor([] { return FindWindowA("#32770", "Download Progress") != nullptr; }, 5000))
        << "no progress window seen";
    // The key goes to the list, as if typed there; the main window's keys
    // still pass through the dialog manager while the transfer pumps.
    PostMessageA(control(IDC_PROGRAM_LIST), WM_KEYDOWN, VK_ESCAPE, 0x00010001);

    EXPECT_EQ(dismissReport("Download Failed"), "User Aborted Download");
    // Nothing unsaved: the close goes ahead without a question.
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
}

}  // namespace
