// ticora.exe itself under the platform's windows, with the simulated timer
// attached: the main window as built from its template, the device found,
// a file picked, the About box, and a picture of the window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/configuration_file.h"
#include "ui/framework/win32/dialog_template.h"
#include "ui/framework/window_styles.h"
#include "ui/layouts/main_dialog_layout.h"
#include "ui/resources/resource_ids.h"
#include "test_programs.h"
#include "ticora_version.h"
#include "window_probe.h"
#include "working_directory.h"

namespace {

std::string classOf(HWND window) {
    char buffer[64] = {};
    GetClassNameA(window, buffer, sizeof buffer);
    return buffer;
}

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
    return "";
}

// Writes what the screen shows inside the window as a 24-bit BMP file.
bool writeScreenshot(HWND window, const std::string& path) {
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const DWORD rowBytes = ((width * 3 + 3) / 4) * 4;
    const DWORD imageBytes = rowBytes * height;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageBytes;
    info.bmiHeader.biSizeImage = imageBytes;
    bool written = false;
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
                  std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
                  std::fwrite(bits, imageBytes, 1, out) == 1;
        written = std::fclose(out) == 0 && written;
    }
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

INT_PTR CALLBACK ignoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Dialog units of another process's dialog cannot be mapped from here; a
// hidden twin made from the same template in this process maps them alike.
class DialogUnits {
public:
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
    RECT map(int x, int y, int cx, int cy) const {
        RECT r{x, y, x + cx, y + cy};
        MapDialogRect(twin_, &r);
        return r;
    }

private:
    std::vector<WORD> template_;
    HWND twin_ = nullptr;
};

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimerConfiguration config;
        config.tables[0][0] = program("TALK", 60, 120, 180, 240, 300);
        config.tables[0][1] = program("QUIZ", 5, 65, 600, 630, 660);
        ASSERT_EQ(writeConfigurationFile(config, "b.cfg"), WriteOutcome::Written);
        TimerConfiguration empty;
        ASSERT_EQ(writeConfigurationFile(empty, "a.cfg"), WriteOutcome::Written);

        SetEnvironmentVariableA("KEYHIVE_SIMULATE", "ticora");
        std::string command = "\"" + windowsPath(TICORA_EXE) + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder.path().string().c_str(), &startup, &process));
        SetEnvironmentVariableA("KEYHIVE_SIMULATE", nullptr);
        main = waitForDialog("PC Ticora Configuration", process.dwProcessId);
        ASSERT_NE(main, nullptr) << "the main window did not appear";
    }

    void TearDown() override {
        if (process.hProcess) {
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
    const RECT expectedClient = units.map(0, 0, layout.cx, layout.cy);
    EXPECT_EQ(client.right, expectedClient.right);
    EXPECT_EQ(client.bottom, expectedClient.bottom);

    for (const ui::ControlLayout& c : layout) {
        if (c.id == ui::CONTROL_NONE) continue;
        SCOPED_TRACE(c.id);
        HWND item = control(c.id);
        ASSERT_NE(item, nullptr);
        EXPECT_STRCASEEQ(classOf(item).c_str(), expectedClass(c.kind));
        if (c.kind == ui::ControlKind::Button || (c.kind == ui::ControlKind::Static && c.id != IDC_IDENTITY_LINE &&
                                                  c.id != IDC_STATUS_LINE)) {
            EXPECT_EQ(textOf(item), c.text);
        }
        // The transfer buttons may already follow the timer.
        if (c.kind == ui::ControlKind::Button && c.id != IDC_SAVE_TO_TICORA && c.id != IDC_LOAD_FROM_TICORA) {
            EXPECT_EQ(IsWindowEnabled(item) != FALSE, (c.style & ui::ws::DISABLED) == 0);
        }
        // The dialog manager maps the place and the size each on its own.
        const RECT placed = units.map(c.x, c.y, 0, 0);
        const RECT size = units.map(0, 0, c.cx, c.cy);
        RECT actual{};
        GetWindowRect(item, &actual);
        MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, placed.left);
        EXPECT_EQ(actual.top, placed.top);
        if (c.kind != ui::ControlKind::ComboBox && c.kind != ui::ControlKind::Static) {
            EXPECT_EQ(actual.right - actual.left, size.right);
            EXPECT_EQ(actual.bottom - actual.top, size.bottom);
        }
    }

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
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    HWND list = control(IDC_PROGRAM_LIST);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);

    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_CONFIGURATION_FILES, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);

    SetForegroundWindow(main);
    RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    std::filesystem::create_directories(ARTIFACT_DIR);
    EXPECT_TRUE(writeScreenshot(main, windowsPath(std::string(ARTIFACT_DIR) + "/ticora-main-window.bmp")));

    PostMessageA(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND about = waitForDialog("About Ticora Config", process.dwProcessId);
    ASSERT_NE(about, nullptr);
    const std::string aboutText = textOf(GetDlgItem(about, IDC_ABOUT_TEXT));
    EXPECT_EQ(aboutText.rfind("Ticora Config v" TICORA_VERSION_TEXT "\n\nKEYHIVE Library v" TICORA_FILE_VERSION_TEXT "\n\n", 0),
              0u)
        << aboutText;
    const std::string last = "\n\nTicora Project\nCopyright (C) 2026 Ticora Project";
    EXPECT_EQ(aboutText.substr(aboutText.size() - std::min(aboutText.size(), last.size())), last) << aboutText;
    // The unnamed icon control shows icon 137.
    HWND icon = nullptr;
    for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) icon = child;
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
    PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(waitFor([about] { return !IsWindow(about); }));

    PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
}

}  // namespace
