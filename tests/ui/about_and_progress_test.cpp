/*
 * Tests of the main window's about box, system-menu filtering and minimised painting, of where the
 * transfer progress window is placed and how it behaves, and of the application's modal run. Each
 * test first primes the headless backend: the program path, the version blocks and search results
 * it reports, and the handlers that onModal runs when a modal dialog starts. Only then does it
 * open the window or start the application, because those handlers run inside the modal call and
 * record their findings into locals. The tests then check what was seen, along with
 * backend.modalRuns and the windows still alive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "ui/about_text.h"
#include "ui/ticora_app.h"
#include "ui/transfer_progress_dlg.h"

namespace ticora::test {
namespace {

using ::testing::ElementsAre;

ui::VersionBlock programBlock() {
    return ui::VersionBlock{{{"ProductName", "Ticora Config"},
                             {"ProductVersion", "1.0.0"},
                             {"FileVersion", "1.0.0.0"},
                             {"CompanyName", "Ticora Project"},
                             {"LegalCopyright", "Copyright (C) 2026 Ticora Project"}}};
}

ui::VersionBlock libraryBlock() {
    return ui::VersionBlock{{{"ProductName", "KEYHIVE Library"}, {"FileVersion", "1.2.3.4"}}};
}

// One about-box case: name becomes the test's suffix, program and library say which version blocks
// the backend reports, and text is the exact expected about text.
struct AboutCase {
    const char* name;
    bool program;
    bool library;
    const char* text;
};

class AboutBoxTest : public MainWindowTest, public ::testing::WithParamInterface<AboutCase> {};

// The modal handler must be registered before open(), since the about box runs inside sysCommand
// and is closed with OK from within the handler.
TEST_P(AboutBoxTest, TheSystemMenuEntryShowsTheVersionsReadAtRunTime) {
    const AboutCase& c = GetParam();
    backend.programPath = "C:\\app\\ticora.exe";
    if (c.program) backend.versionBlocks["C:\\app\\ticora.exe"] = programBlock();
    if (c.library) {
        // The library is found by a search for its file name and then read from the found path;
        // leaving both out is the LibraryMissing case.
        backend.searchable["KEYHIVE.DLL"] = "C:\\app\\keyhive.dll";
        backend.versionBlocks["C:\\app\\keyhive.dll"] = libraryBlock();
    }
    std::string shown;
    backend.onModal(IDD_ABOUTBOX, [&shown](HeadlessWindow& about) {
        shown = about.text(IDC_ABOUT_TEXT);
        EXPECT_EQ(about.caption(), "About Ticora Config");
        about.click(ui::CONTROL_OK);
    });
    HeadlessWindow& w = open();

    EXPECT_TRUE(w.sysCommand(IDM_ABOUTBOX));

    EXPECT_EQ(shown, c.text);
    EXPECT_THAT(backend.modalRuns, ElementsAre(IDD_ABOUTBOX));
}

// In LibraryMissing the library line keeps its name but has an empty version; in
// ProgramWithoutVersion every program field is empty, which leaves " v" and three empty trailing
// lines.
INSTANTIATE_TEST_SUITE_P(
    Versions, AboutBoxTest,
    ::testing::Values(AboutCase{"Both", true, true,
                                "Ticora Config v1.0.0\n\nKEYHIVE Library v1.2.3.4\n\nTicora Project\n"
                                "Copyright (C) 2026 Ticora Project"},
                      AboutCase{"LibraryMissing", true, false,
                                "Ticora Config v1.0.0\n\nKEYHIVE Library v\n\nTicora Project\n"
                                "Copyright (C) 2026 Ticora Project"},
                      AboutCase{"ProgramWithoutVersion", false, true, " v\n\nKEYHIVE Library v1.2.3.4\n\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, OnlyTheAboutCommandIsTakenFromTheSystemMenu) {
    HeadlessWindow& w = open();
    // IDM_ABOUTBOX with its low bits set is still taken, but IDM_ABOUTBOX + 0x10 differs outside
    // those bits and is refused, as is the close command.
    EXPECT_TRUE(w.sysCommand(IDM_ABOUTBOX | 0x3));  // the low four bits are the system's
    EXPECT_FALSE(w.sysCommand(0xF060));             // close: left to the default processing
    EXPECT_FALSE(w.sysCommand(IDM_ABOUTBOX + 0x10));
    EXPECT_THAT(backend.modalRuns, ElementsAre(IDD_ABOUTBOX));
}

TEST_F(MainWindowTest, AMinimisedWindowPaintsItsIcon) {
    HeadlessWindow& w = open();
    // While the window is not minimised, OnPaint leaves painting to the default, which is why it
    // returns false.
    EXPECT_FALSE(dialog->OnPaint());
    w.setMinimized(true);
    EXPECT_TRUE(dialog->OnPaint());
    EXPECT_EQ(w.drawnIcon(), IDR_MAINFRAME);
}

struct PlacementCase {
    ui::Size client;
    TransferDirection direction;
    ui::Point expected;
};

// The cases fit x = cx / 2 - 114 for Download or cx / 2 - 142 for Upload, and y = cy / 2 - 135.
// For example, 600 x 400 Download gives 300 - 114 = 186 and 200 - 135 = 65. Integer halving makes
// 601 x 401 give the same point, and a small area goes negative: 50 - 142 = -92.
TEST(ProgressPlacement, HalvesTheMainClientAreaLessTheOffsets) {
    const PlacementCase cases[] = {
        {{600, 400}, TransferDirection::Download, {186, 65}},
        {{600, 400}, TransferDirection::Upload, {158, 65}},
        {{601, 401}, TransferDirection::Download, {186, 65}},  // halves drop the fraction
        {{100, 100}, TransferDirection::Upload, {-92, -85}},
    };
    for (const PlacementCase& c : cases) {
        const ui::Point p = progressPlacement(c.client, c.direction);
        EXPECT_EQ(p.x, c.expected.x) << c.client.cx;
        EXPECT_EQ(p.y, c.expected.y) << c.client.cy;
    }
}

TEST_F(MainWindowTest, TheProgressWindowSitsOverTheMainWindowAndCancelOnlyRaisesItsFlag) {
    HeadlessWindow& w = open();
    w.setClientSize({600, 400});

    for (auto direction : {TransferDirection::Download, TransferDirection::Upload}) {
        // A fresh progress object for each direction; its window is expected to go when the object
        // leaves scope at the end of the iteration.
        CTransferProgressDlg progress;
        progress.m_cancelled = false;
        ASSERT_TRUE(progress.Create(dialog.get()));
        HeadlessWindow* p = backend.window(progress);
        ASSERT_NE(p, nullptr);
        // The caption reads "Download Progress" for both directions, since direction only reaches
        // placeOver.
        EXPECT_EQ(p->caption(), "Download Progress");
        progress.placeOver(*dialog, direction);
        const ui::Point expected =
            direction == TransferDirection::Download ? ui::Point{186, 65} : ui::Point{158, 65};
        EXPECT_EQ(p->position(), expected);

        // Range 10, position 3, then a step of 2 gives 5.
        progress.setRange(10);
        progress.setPosition(3);
        progress.step(2);
        EXPECT_EQ(p->progressPosition(IDC_TRANSFER_PROGRESS_BAR), 5);
        progress.setText("Program 5 of 10");
        EXPECT_EQ(p->text(IDC_TRANSFER_TEXT), "Program 5 of 10");

        // Cancel is clicked twice to show that it only sets m_cancelled: the window neither ends
        // nor is replaced.
        EXPECT_TRUE(p->click(ui::CONTROL_CANCEL));
        EXPECT_TRUE(p->click(ui::CONTROL_CANCEL));
        EXPECT_TRUE(progress.m_cancelled);
        EXPECT_FALSE(p->ended());
        EXPECT_EQ(backend.window(progress), p);
    }
    // Each progress window went with its object.
    EXPECT_EQ(backend.windows().size(), 1u);
}

TEST_F(MainWindowTest, TheApplicationRunsTheMainWindowModallyAndEndsWithIt) {
    // Plugging a simulated device is what lets the first timer tick report "Device Ready" in the
    // status line.
    keyhive::sim::plugTicora(keyhive::sim::simBus());
    bool driven = false;
    backend.onModal(IDD_MAIN_DIALOG, [&driven, this](HeadlessWindow& main) {
        driven = true;
        EXPECT_EQ(main.caption(), "PC Ticora Configuration");
        backend.tickTimers();
        EXPECT_EQ(main.text(IDC_STATUS_LINE), "Device Ready");
        EXPECT_TRUE(main.click(ui::CONTROL_OK));
        EXPECT_TRUE(main.ended());
    });

    CTicoraApp app;
    // InitInstance runs the main dialog modally and returns false once it ends, so the application
    // does not go on to a message loop.
    EXPECT_FALSE(app.InitInstance());

    EXPECT_TRUE(driven);
    EXPECT_THAT(backend.modalRuns, ElementsAre(IDD_MAIN_DIALOG));
    EXPECT_TRUE(backend.windows().empty());
    // After the dialog ends, no window is left and the USB connection reads as closed.
    EXPECT_EQ(usbIsConnected(), 0);
}

}  // namespace
}  // namespace ticora::test
