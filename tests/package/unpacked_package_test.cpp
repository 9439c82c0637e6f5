// The release package as unpacked by a user, under wine: ticora.exe from the
// unpacked folder with no device at all, and the keyboard example's reports
// as a device receives them. check_package.sh unpacks the archive, builds the
// example and names both through the environment.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "service_stand_in_process.h"
#include "ticora_version.h"
#include "ui/resources/resource_ids.h"
#include "window_probe.h"

namespace {

using ticora::test::textOf;
using ticora::test::waitFor;
using ticora::test::waitForDialog;
using ticora::test::windowsPath;

std::string fromEnvironment(const char* name) {
    char value[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// A program started in a folder of its own choosing, ended if it outlives
// the test.
class Started {
public:
    Started(const std::string& program, const std::string& folder) {
        std::string command = "\"" + program + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                  &startup, &process_) != FALSE;
    }
    ~Started() {
        if (!started_) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool started() const { return started_; }
    DWORD id() const { return process_.dwProcessId; }
    // The exit code, or STILL_ACTIVE when it did not end within the limit.
    DWORD exitCode(DWORD limitMs) const {
        DWORD code = STILL_ACTIVE;
        if (WaitForSingleObject(process_.hProcess, limitMs) == WAIT_OBJECT_0) GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    bool started_ = false;
    PROCESS_INFORMATION process_{};
};

TEST(UnpackedProgram, ShowsThatNoDeviceIsReadyTellsItsVersionAndEndsWhenClosed) {
    const std::string folder = fromEnvironment("TICORA_PACKAGE_DIR");
    ASSERT_FALSE(folder.empty()) << "TICORA_PACKAGE_DIR names the unpacked package";
    ASSERT_EQ(fromEnvironment("KEYHIVE_SIMULATE"), "");

    Started program(windowsPath(folder + "/ticora.exe"), windowsPath(folder));
    ASSERT_TRUE(program.started());
    HWND main = waitForDialog("PC Ticora Configuration", program.id());
    ASSERT_NE(main, nullptr) << "the main window did not appear";

    // Started without a device the status keeps its first text while the
    // program looks for one every 100 ms; a second gives it many looks.
    Sleep(1000);
    EXPECT_EQ(textOf(GetDlgItem(main, IDC_STATUS_LINE)), "Device not ready.");
    EXPECT_EQ(textOf(GetDlgItem(main, IDC_IDENTITY_LINE)), "");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, IDC_SAVE_TO_TICORA)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(main, IDC_LOAD_FROM_TICORA)));

    // Both binaries' version resources, as the About box reads them.
    PostMessageA(main, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND about = waitForDialog("About Ticora Config", program.id());
    ASSERT_NE(about, nullptr);
    const std::string aboutText = textOf(GetDlgItem(about, IDC_ABOUT_TEXT));
    EXPECT_EQ(aboutText.rfind("Ticora Config v" TICORA_VERSION_TEXT "\n\nKEYHIVE Library v" TICORA_FILE_VERSION_TEXT
                              "\n\n",
                              0),
              0u)
        << aboutText;
    PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(waitFor([about] { return !IsWindow(about); }));

    PostMessageA(main, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(program.exitCode(20000), 0u);
}

// The whole 65-byte reports that keyboard_display.c sends, in order: each
// report's payload as the keyboard command set frames it, over what the
// previous report left in the bytes it does not fill.
std::vector<std::vector<uint8_t>> keyboardDisplayReports() {
    const std::vector<std::vector<uint8_t>> payloads = {
        {0x8F},  // clear display
        {0x8E, 0x00, 0x00, 14, 'H', 0, 'e', 0, 'l', 0, 'l', 0, 'o', 0, ',', 0, ' ', 0, 'k', 0, 'e', 0, 'y', 0, 'h', 0,
         'i', 0, 'v', 0, 'e', 0},  // text: position 0, 0, 14 UTF-16 units
        {0x92, 0x00, 16, 16, 8, 0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F, 0xFF, 0xFF, 0x7F, 0x3F, 0x1F, 0x0F, 0x07, 0x03,
         0x01},                                       // image block: x 0, y 16, 16 columns, 8 high
        {0x97, 0x05, 0x00, 0x00, 3, 0xFF, 0x80, 0x00}};  // key background colour: key 5, 3 bytes
    std::vector<std::vector<uint8_t>> reports;
    std::vector<uint8_t> report(65, 0);
    for (const std::vector<uint8_t>& payload : payloads) {
        std::copy(payload.begin(), payload.end(), report.begin() + 1);
        reports.push_back(report);
    }
    return reports;
}

TEST(KeyboardExample, ItsReportsArriveAtTheKeyboardAsTheCommandSetFramesThem) {
    const std::string example = fromEnvironment("TICORA_KEYBOARD_EXAMPLE");
    ASSERT_FALSE(example.empty()) << "TICORA_KEYBOARD_EXAMPLE names the built keyboard_display.exe";
    ASSERT_EQ(fromEnvironment("KEYHIVE_SIMULATE"), "");

    // A keyboard reached through the device service: what it receives can be
    // read from this process.
    keyhive::test::StandInProcess keyboard(L"--vendor 0x0483 --product 0x1000 --name \"Keyhive Keyboard\"");
    ASSERT_TRUE(keyboard.running());
    const std::string path = windowsPath(example);
    Started run(path, path.substr(0, path.find_last_of('\\')));
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.exitCode(30000), 0u);

    EXPECT_EQ(keyboard.outputs(), keyboardDisplayReports());
    keyboard.quit();
}

}  // namespace
