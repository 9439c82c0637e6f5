// "Save To Ticora" against the simulated Ticora: what the device receives,
// how the download ends, and what the window says.
#include "transfer_fixture.h"

#include <optional>

namespace ticora::test {
namespace {


const Report COMPLETE{"Download Complete!", "Download Complete", "Download Complete."};
const Report TIMED_OUT{"Operation timed out", "Download Failed", "Download Failed."};
const Report USB_ERROR{"USB Error", "Download Failed", "Download Failed."};
const Report ABORTED{"User Aborted Download", "Download Failed", "Download Aborted."};
const Report SEQUENCE{"Download Sequencing Error", "Sequence Error", "Download Failed."};

struct DownloadCase {
    const char* name;
    int countUp;
    int countDown;
    TicoraFaultPlan plan;
    std::optional<size_t> cancelAfterMessage;
    std::string sent;
    Report report;
    // Whether the device holds both tables afterwards.
    bool deviceHoldsBoth;

    friend void PrintTo(const DownloadCase& c, std::ostream* out) { *out << c.name; }
};

// A complete download of 3 + 2 programs: messages 0, 1 (Count Up), 2 (Count
// Down), 3 (finish).
const std::string FULL_3_2 = join(join(downloadRun(UP, 3), downloadRun(DOWN, 2)), "82");

class DownloadCaseTest : public TransferTest, public ::testing::WithParamInterface<DownloadCase> {};

// Fills both tables with numbered programs, downloads them, and checks the trace, the ending and
// that the host side is untouched.
TEST_P(DownloadCaseTest, SendsEndsAndReports) {
    const DownloadCase& c = GetParam();
    const auto countUp = numberedPrograms(UP, c.countUp);
    const auto countDown = numberedPrograms(DOWN, c.countDown);
    showTables(countUp, countDown);
    // Taken before the transfer so the list can be shown to keep its row count afterwards.
    const auto rowsBefore = window().rows(IDC_PROGRAM_LIST);

    // Clicks Save To Ticora with the case's fault plan; when cancelAfterMessage is set, the
    // download is cancelled after that message.
    runTransfer(IDC_SAVE_TO_TICORA, c.plan, c.cancelAfterMessage);

    // Checks the whole sent trace against c.sent and the message, caption and third text against
    // c.report.
    expectEnding(c.sent, c.report);
    // A download changes nothing on the host.
    EXPECT_FALSE(config().tablesChanged);
    EXPECT_EQ(hostTable(UP), countUp);
    EXPECT_EQ(hostTable(DOWN), countDown);
    EXPECT_EQ(window().rows(IDC_PROGRAM_LIST), rowsBefore);
    // Only cases that end with the device holding both tables compare them. The finish must have
    // reached the device at least once, and FinishResendsAfterBusy sends it twice.
    if (c.deviceHoldsBoth) {
        EXPECT_EQ(deviceTable(UP), throughDevice(countUp, countUp.size()));
        EXPECT_EQ(deviceTable(DOWN), throughDevice(countDown, countDown.size()));
        EXPECT_GE(ticora.responder->finishes(), 1);
    }
}

// A busy or resend answer to the first Count Up message is outlasted by 20 sends when 19 come, but
// 20 of them end in a timeout. Empty answers are waited out without resending. Those carrying a
// number are resent without counting toward the limit, so 25 give 26 sends. An empty table still
// sends its count message. The lambda makes each case's name the test name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DownloadCaseTest,
    ::testing::Values(
        DownloadCase{"Complete", 3, 2, {}, std::nullopt, FULL_3_2, COMPLETE, true},
        DownloadCase{"CountUpEmptyStillSendsItsCount", 0, 3, {}, std::nullopt,
                     join(join("85:80/80", downloadRun(DOWN, 3)), "82"), COMPLETE, true},
        DownloadCase{"CountDownEmptyStillSendsItsCount", 2, 0, {}, std::nullopt,
                     join(join(downloadRun(UP, 2), "85:00/00"), "82"), COMPLETE, true},
        DownloadCase{"OddCountsEndWithOneProgram", 1, 5, {}, std::nullopt,
                     join(join(downloadRun(UP, 1), downloadRun(DOWN, 5)), "82"), COMPLETE, true},
        DownloadCase{"FullTables", 64, 64, {}, std::nullopt,
                     join(join(downloadRun(UP, 64), downloadRun(DOWN, 64)), "82"), COMPLETE, true},
        DownloadCase{"NineteenBusyAnswersAreWaitedOut", 3, 2, faults({{TicoraFaultKind::Busy, 1, 19}}),
                     std::nullopt, join(repeat("85:80/83", 20), "85:82/83 85:00/02 82"), COMPLETE, true},
        DownloadCase{"TwentyBusyAnswersTimeOut", 3, 2, faults({{TicoraFaultKind::Busy, 1, 20}}), std::nullopt,
                     join(repeat("85:80/83", 20), "87"), TIMED_OUT, false},
        DownloadCase{"TwentyResendAnswersTimeOut", 3, 2, faults({{TicoraFaultKind::Resend, 1, 20}}),
                     std::nullopt, join(repeat("85:80/83", 20), "87"), TIMED_OUT, false},
        DownloadCase{"NineteenEmptyAnswersAreWaitedOutWithoutResending", 3, 2,
                     faults({{TicoraFaultKind::NothingYet, 1, 19}}), std::nullopt, FULL_3_2, COMPLETE, true},
        DownloadCase{"TwentyEmptyAnswersTimeOut", 3, 2, faults({{TicoraFaultKind::NothingYet, 1, 20}}),
                     std::nullopt, "85:80/83 87", TIMED_OUT, false},
        DownloadCase{"SilenceTimesOut", 3, 2, faults({{TicoraFaultKind::Silence, 1, 20}}), std::nullopt,
                     "85:80/83 87", TIMED_OUT, false},
        DownloadCase{"EmptyAnswersWithANumberResendWithoutCountingRetries", 3, 2,
                     faults({{TicoraFaultKind::ZeroWithNumber, 1, 25}}), std::nullopt,
                     join(repeat("85:80/83", 26), "85:82/83 85:00/02 82"), COMPLETE, true},
        // The second byte is read as the echo, whose bit 7 a Count Up table
        // ignores: there the answer is "nothing yet", in Count Down a number.
        DownloadCase{"EmptyAnswersWithTheFlagCountAsNoAnswerForCountUp", 3, 2,
                     faults({{TicoraFaultKind::ZeroWithFlag, 1, 20}}), std::nullopt, "85:80/83 87", TIMED_OUT, false},
        DownloadCase{"EmptyAnswersWithTheFlagResendForCountDown", 3, 2,
                     faults({{TicoraFaultKind::ZeroWithFlag, 3, 25}}), std::nullopt,
                     join(join(downloadRun(UP, 3), repeat("85:00/02", 26)), "82"), COMPLETE, true},
        DownloadCase{"WrongEchoIsASequenceError", 3, 2, faults({{TicoraFaultKind::WrongEcho, 1, 1}}),
                     std::nullopt, "85:80/83", SEQUENCE, false},
        DownloadCase{"CountUpEchoBit7IsIgnored", 3, 2, faults({{TicoraFaultKind::EchoFlagFlipped, 1, 2}}),
                     std::nullopt, FULL_3_2, COMPLETE, true},
        DownloadCase{"CountDownEchoBit7IsASequenceError", 3, 2,
                     faults({{TicoraFaultKind::EchoFlagFlipped, 3, 1}}), std::nullopt,
                     join(downloadRun(UP, 3), "85:00/02"), SEQUENCE, false},
        DownloadCase{"UnknownCodeIsASequenceError", 3, 2, faults({{TicoraFaultKind::UnknownCode, 2, 1}}),
                     std::nullopt, downloadRun(UP, 3), SEQUENCE, false},
        DownloadCase{"FinishWaitsOutUnknownAnswers", 3, 2, faults({{TicoraFaultKind::UnknownCode, 4, 19}}),
                     std::nullopt, FULL_3_2, COMPLETE, true},
        DownloadCase{"FinishTakesEmptyAnswersAsUnknown", 3, 2, faults({{TicoraFaultKind::NothingYet, 4, 20}}),
                     std::nullopt, join(FULL_3_2, "87"), TIMED_OUT, false},
        DownloadCase{"FinishResendsAfterBusy", 3, 2, faults({{TicoraFaultKind::Busy, 4, 2}}), std::nullopt,
                     join(FULL_3_2, "82 82"), COMPLETE, true},
        DownloadCase{"UnplugDuringATable", 3, 2, unplugAfter(1), std::nullopt, "85:80/83", USB_ERROR, false},
        DownloadCase{"UnplugDuringTheFinish", 3, 2, unplugAfter(4), std::nullopt, FULL_3_2, USB_ERROR, true},
        DownloadCase{"CancelAbortsTheTable", 3, 2, {}, size_t{1}, "85:80/83 87", ABORTED, false},
        DownloadCase{"CancelInThePassOfTheLastAcknowledgementEndsTheTableAllTheSame", 2, 2, {}, size_t{1},
                     join(join(join(downloadRun(UP, 2), "87"), downloadRun(DOWN, 2)), "82"), COMPLETE, true}),
    [](const auto& info) { return std::string(info.param.name); });

// With both tables empty the click does nothing visible: no bytes, no message box, no progress
// window, the status unchanged and focus back on the list.
TEST_F(TransferTest, BothTablesEmptySendNothingAndSayNothing) {
    dialog->fillList();
    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));

    EXPECT_EQ(sent(), "");
    EXPECT_TRUE(backend.messages.empty());
    EXPECT_EQ(status(), "Device Ready");
    EXPECT_EQ(window().focus(), IDC_PROGRAM_LIST);
    EXPECT_EQ(progressWindow(), nullptr);
}

TEST_F(TransferTest, ATableWithGapsIsSentWhole) {
    // As a file with gaps leaves the table that is not shown.
    const auto countDown = numberedPrograms(DOWN, 3);
    // Index 1 is the Count Down table, as deviceTable(DOWN) below shows. Its three programs sit in
    // slots 2, 9 and 63, leaving gaps around them.
    config().tables[1][2] = countDown[0];
    config().tables[1][9] = countDown[1];
    config().tables[1][63] = countDown[2];
    // Only Count Up is shown, yet Count Down is still taken from the configuration. Its three
    // programs go out in slot order with the gaps closed up.
    showTables(numberedPrograms(UP, 1), {});

    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));

    EXPECT_EQ(sent(), join(join(downloadRun(UP, 1), downloadRun(DOWN, 3)), "82"));
    std::vector<TimeProgram> expected;
    for (const auto& p : countDown) expected.push_back(throughDevice(p));
    EXPECT_EQ(deviceTable(DOWN), expected);
    // The simulated device must also have seen no breach of its protocol.
    EXPECT_THAT(ticora.responder->violations(), ::testing::IsEmpty());
}

TEST_F(TransferTest, TheProgressWindowCountsEachAcknowledgedProgram) {
    showTables(numberedPrograms(UP, 3), numberedPrograms(DOWN, 1));
    std::vector<std::string> seen;
    // Each recorded entry joins the window's title, line and count with '|'.
    recordProgress(seen);

    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));

    EXPECT_THAT(seen, ::testing::ElementsAre("Download Progress|Downloading count up program number: 2|2/3",
                                             "Download Progress|Downloading count up program number: 3|3/3",
                                             "Download Progress|Downloading count down program number: 1|1/1"));
}

TEST_F(TransferTest, DownloadPacingSleepsBeforeEachSendAndWaitsLongerAfterBusy) {
    showTables(numberedPrograms(UP, 1), numberedPrograms(DOWN, 1));
    // One busy answer to message 1 and one unknown code for the finish, so both extra waits appear
    // in the log.
    ticora.responder->setFaultPlan(faults({{TicoraFaultKind::Busy, 1, 1}, {TicoraFaultKind::UnknownCode, 4, 1}}));

    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));

    // Count Up: sleep, send, busy, wait; sleep, resend, acknowledged.
    // Count Down: sleep, send, acknowledged. Finish: send, sleep, unknown
    // (polled again at once), sleep, acknowledged.
    EXPECT_THAT(sleepLog(), ::testing::ElementsAre(std::make_pair(10u, 0u), std::make_pair(70u, 1u),
                                            std::make_pair(10u, 1u), std::make_pair(10u, 2u),
                                            std::make_pair(10u, 4u), std::make_pair(10u, 4u)));
    // Both faults are recovered from, so the download still completes.
    EXPECT_EQ(shown().at(0).first, "Download Complete!");
}

TEST_F(TransferTest, ADeviceBehindTheServiceAnswersNoFeatureRequestAndTimesOut) {
    // Swaps the directly simulated device for one reached through the simulated service.
    usbClose();
    keyhive::sim::simBus().unplugAll();
    keyhive::sim::simBus().startService(keyhive::sim::ticoraSpec());
    // The test stops unless the open returns 1.
    ASSERT_EQ(usbOpenByID(0x1014), 1);
    // Sleeps are recorded here with 0 as the second value, so the count below only looks at their
    // length.
    dialog->setTransferSleep([this](unsigned ms) { sleeps.push_back({ms, 0}); });
    showTables(numberedPrograms(UP, 2), {});

    ASSERT_TRUE(window().click(IDC_SAVE_TO_TICORA));
    keyhive::sim::simBus().stopService();

    EXPECT_EQ(shown().at(0), std::make_pair(std::string("Operation timed out"), std::string("Download Failed")));
    size_t waits = 0;
    for (const Sleep& s : sleeps) waits += s.ms == 70 ? 1 : 0;
    // The unanswered device is waited on 19 times, 70 ms each, before the timeout is reported.
    EXPECT_EQ(waits, 19u);
}

}  // namespace
}  // namespace ticora::test
