// While a transfer runs the window stays alive, but nothing may start a
// second transfer or change the tables or the file under it; closing the
// window cancels the transfer first.
#include "file_bytes.h"
#include "transfer_fixture.h"

namespace ticora::test {
namespace {

// Every control that could start a second transfer or change the tables or the configuration file.
// The parameterized test checks that each one is disabled and has no effect while the progress
// window is up. Afterwards it splits them into the ones that must be back and the row buttons that
// depend on the selection.
const int LOCKED[] = {IDC_SAVE_TO_TICORA, IDC_LOAD_FROM_TICORA, IDC_ADD_PROGRAM,
                      IDC_EDIT_PROGRAM,   IDC_DELETE_PROGRAM,   IDC_MOVE_UP,
                      IDC_MOVE_DOWN,      IDC_OPEN_CONFIGURATION, IDC_SAVE_CONFIGURATION,
                      IDC_SAVE_CONFIGURATION_AS, IDC_CONFIGURATION_FILES};

class TransferLockoutTest : public TransferTest {
protected:
    // Keeps the ids, in the given order, whose control reports enabled. An empty result therefore
    // means every listed control is disabled, and a failed expectation prints exactly the ids that
    // were still enabled.
    std::vector<int> enabledOf(const int* ids, size_t count) {
        std::vector<int> enabled;
        for (size_t i = 0; i < count; ++i)
            if (window().isEnabled(ids[i])) enabled.push_back(ids[i]);
        return enabled;
    }
    std::vector<int> lockedEnabled() { return enabledOf(LOCKED, std::size(LOCKED)); }
};

// One transfer direction for the parameterized test: the name used for the test name and printing,
// the button that starts it, and the expected enabled state of the row buttons once it ends.
struct Direction {
    const char* name;
    int button;
    bool rowKept;  // a download keeps the selected row, an upload starts afresh

    // Lets the test framework print the case by its name instead of its raw bytes.
    friend void PrintTo(const Direction& d, std::ostream* out) { *out << d.name; }
};

class TransferLockoutDirectionTest : public TransferLockoutTest, public ::testing::WithParamInterface<Direction> {};

TEST_P(TransferLockoutDirectionTest, EverythingThatChangesTablesOrFilesWaitsForTheTransfer) {
    // A listed configuration file is needed so the Save buttons and the file combo have something
    // to act on. The dialog is reopened so it picks that file up.
    writeConfiguration("other.cfg", numberedPrograms(UP, 1));
    dialog.reset();
    open();
    backend.tickTimers();
    // A no-op sleep keeps the transfer from pausing between messages.
    dialog->setTransferSleep([](unsigned) {});
    showTables(numberedPrograms(UP, 4), numberedPrograms(DOWN, 4));
    // The simulated device holds four programs in table 0, so the upload direction has something
    // to fetch.
    ticora.responder->setTable(0, blocksOf(numberedPrograms(UP, 4)));
    // Row 1 is selected and the list refilled so the row buttons have a row to act on before the
    // transfer starts.
    dialog->setSelectedRow(1);
    dialog->fillList();
    ASSERT_TRUE(window().click(IDC_SAVE_CONFIGURATION));  // a file to compare with
    // Read after the save, so any write to the file during the transfer shows up as a difference.
    const std::string fileBefore = fileBytes("other.cfg");
    // Any modal dialog opened from a locked control during the transfer, such as a file or program
    // dialog, would raise this count.
    const auto modalsBefore = backend.modalRuns.size();

    std::vector<int> enabledDuring;
    bool tried = false;
    // Runs at each message pump inside the transfer. The guard makes the body run once, and only
    // after the progress window exists, so the transfer is surely under way.
    backend.onPump = [&] {
        if (tried || !progressWindow()) return;
        tried = true;
        enabledDuring = lockedEnabled();
        // A click on a disabled control returns false.
        for (const int id : LOCKED) EXPECT_FALSE(window().click(id)) << id;
        EXPECT_FALSE(window().pickComboItem(IDC_CONFIGURATION_FILES, 0));
        // Keys and posted commands reach the handler all the same.
        for (const int id : LOCKED) dialog->OnCommand(id, ui::code::BUTTON_CLICKED);
        dialog->OnCommand(IDC_CONFIGURATION_FILES, ui::code::COMBO_SELECTION_CHANGED);
        // A double click on a row must not open anything either; the unchanged modal count
        // afterwards checks it.
        window().doubleClickRow(IDC_PROGRAM_LIST, 0);
        // The monitor finds the device ready again on its tick.
        usbClose();
        backend.tickTimers();
    };

    // The click returns only when the transfer has ended, with onPump having run inside it.
    ASSERT_TRUE(window().click(GetParam().button));

    ASSERT_TRUE(tried);
    EXPECT_THAT(enabledDuring, ::testing::IsEmpty());
    EXPECT_EQ(backend.modalRuns.size(), modalsBefore);
    EXPECT_EQ(fileBytes("other.cfg"), fileBefore);
    // More than one message would mean a second transfer or a question slipped through.
    EXPECT_EQ(shown().size(), 1u);  // only the report: no second transfer, no question
    // The responder records protocol breaches, such as requests from a second transfer interleaved
    // with the first.
    EXPECT_THAT(ticora.responder->violations(), ::testing::IsEmpty());
    EXPECT_FALSE(dialog->transferRunning());

    // Afterwards: the transfer buttons follow the device, the row buttons the
    // selected row, and the rest is back.
    const bool rows = GetParam().rowKept;
    for (const int id : {IDC_SAVE_TO_TICORA, IDC_LOAD_FROM_TICORA, IDC_ADD_PROGRAM, IDC_OPEN_CONFIGURATION,
                         IDC_SAVE_CONFIGURATION, IDC_SAVE_CONFIGURATION_AS, IDC_CONFIGURATION_FILES})
        EXPECT_TRUE(window().isEnabled(id)) << id;
    // The download keeps row 1 selected. The upload rebuilds the list with no selection, so its
    // row buttons stay off.
    for (const int id : {IDC_EDIT_PROGRAM, IDC_DELETE_PROGRAM, IDC_MOVE_UP, IDC_MOVE_DOWN})
        EXPECT_EQ(window().isEnabled(id), rows) << id;
}

INSTANTIATE_TEST_SUITE_P(Transfers, TransferLockoutDirectionTest,
                         ::testing::Values(Direction{"Download", IDC_SAVE_TO_TICORA, true},
                                           Direction{"Upload", IDC_LOAD_FROM_TICORA, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The device disappears once the first request has reached it. When the transfer ends the transfer
// buttons must stay off because no device is present, while the other controls come back.
TEST_F(TransferLockoutTest, ADeviceRemovedDuringATransferLeavesTheTransferButtonsDisabled) {
    showTables(numberedPrograms(UP, 4), {});
    backend.onPump = [this] {
        if (ticora.responder->messages().size() == 1) window().deviceChange(ui::DEVICE_REMOVE_COMPLETE);
    };

    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));

    EXPECT_FALSE(window().isEnabled(IDC_SAVE_TO_TICORA));
    EXPECT_FALSE(window().isEnabled(IDC_LOAD_FROM_TICORA));
    EXPECT_TRUE(window().isEnabled(IDC_ADD_PROGRAM));
}

// The window is closed with Cancel right after the first request. Only that request and the
// trailing 87 are sent, the abort report is shown, and then the window really ends with the cancel
// result.
TEST_F(TransferLockoutTest, ClosingTheWindowCancelsTheTransferThenCloses) {
    showTables(numberedPrograms(UP, 4), numberedPrograms(DOWN, 2));
    backend.onPump = [this] {
        if (ticora.responder->messages().size() == 1) window().dialog().OnCancel();
    };

    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));

    EXPECT_EQ(sent(), "85:80/84 87");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].first, "User Aborted Download");
    EXPECT_TRUE(window().ended());
    EXPECT_EQ(window().result(), ui::CONTROL_CANCEL);
}

// The close comes while the only request of the two-program Count Up table is out, so that table
// ends normally. The expected bytes show that the Count Down table is still started and then cut
// off after its first request, and the window ends with OK.
TEST_F(TransferLockoutTest, ClosingInTheLastPassOfATableStillCancelsTheNextTable) {
    showTables(numberedPrograms(UP, 2), numberedPrograms(DOWN, 4));
    backend.onPump = [this] {
        if (ticora.responder->messages().size() == 1) window().dialog().OnOK();
    };

    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));

    EXPECT_EQ(sent(), "85:80/82 87 85:00/04 87");
    EXPECT_EQ(shown().at(0).first, "User Aborted Download");
    EXPECT_TRUE(window().ended());
    EXPECT_EQ(window().result(), ui::CONTROL_OK);
}

// The upload is cancelled at its second request, after the first reply has already arrived. The
// first answer acknowledges the abort report; the second declines saving. The four programs that
// did arrive stay in the Count Up table.
TEST_F(TransferLockoutTest, ClosingDuringAnUploadOffersToSaveWhatArrived) {
    ticora.responder->setTable(0, blocksOf(numberedPrograms(UP, 6)));
    backend.onPump = [this] {
        if (ticora.responder->messages().size() == 2) window().dialog().OnCancel();
    };
    backend.answerMessages({ui::ANSWER_OK, ui::ANSWER_NO});

    ASSERT_TRUE(window().click(IDC_LOAD_FROM_TICORA));

    EXPECT_EQ(sent(), "86:80 86:82 87");
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].first, "User Aborted Upload");
    EXPECT_EQ(shown()[1], std::make_pair(std::string("Save changes to current file before quitting?"),
                                         std::string("Save Changes?")));
    EXPECT_EQ(hostTable(UP).size(), 4u);
    EXPECT_TRUE(window().ended());
}

// A quit message arrives while the transfer is pumping. The transfer must treat it as a cancel,
// and the backend's quitPosted count must end at zero.
TEST_F(TransferLockoutTest, AQuitMessageTakenByThePumpCancelsAndIsPostedAgain) {
    showTables(numberedPrograms(UP, 4), {});
    backend.onPump = [this] {
        if (ticora.responder->messages().size() == 1) backend.postQuitForPump();
    };

    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));

    EXPECT_EQ(sent(), "85:80/84 87");
    EXPECT_EQ(shown().at(0).first, "User Aborted Download");
    EXPECT_EQ(backend.quitPosted, 0);
}

}  // namespace
}  // namespace ticora::test
