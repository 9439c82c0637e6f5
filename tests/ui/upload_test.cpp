// "Load From Ticora" against the simulated Ticora: what the host asks for,
// how the upload ends, and what the tables, the list and the window show.
#include "transfer_fixture.h"

#include <filesystem>
#include <optional>

namespace ticora::test {
namespace {


// Each report holds the text and caption of the message shown at the end, then the status line.
// The abort keeps the failure caption but has its own status line.
const Report COMPLETE{"Upload Complete!", "Upload Complete", "Upload Complete."};
const Report TIMED_OUT{"Operation timed out", "Upload Failed", "Upload Failed."};
const Report USB_ERROR{"USB Error", "Upload Failed", "Upload Failed."};
const Report ABORTED{"User Aborted Upload", "Upload Failed", "Upload Aborted."};
const Report SEQUENCE{"Upload Sequencing Error", "Sequence Error", "Upload Failed."};

// One upload scenario: what the simulated device holds, how it misbehaves, whether to cancel after
// a given message count, the expected requests in the fixture's notation, the ending report, and
// how many programs survive.
struct UploadCase {
    const char* name;
    int countUp;  // what the device holds
    int countDown;
    TicoraFaultPlan plan;
    // Given to runTransfer as the device message count at which the run is cancelled; nullopt lets
    // it run to its end.
    std::optional<size_t> cancelAfterMessage;
    std::string sent;
    Report report;
    // How many of the device's programs the host tables hold afterwards.
    int keptUp;
    int keptDown;

    friend void PrintTo(const UploadCase& c, std::ostream* out) { *out << c.name; }
};

// The device claims countUp programs in table 0 regardless of what it holds. With 70 it claims
// more than the 64 that fit.
TicoraFaultPlan claiming(int countUp) {
    TicoraFaultPlan plan;
    plan.claimedCount[0] = countUp;
    return plan;
}

// A complete upload of 3 + 2 programs: requests 0, 1 (Count Up), 2 (Count
// Down), then the finish (3).
const std::string FULL_3_2 = join(join(uploadRun(UP, 3), uploadRun(DOWN, 2)), "82");

class UploadCaseTest : public TransferTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UploadCaseTest, AsksEndsAndReports) {
    const UploadCase& c = GetParam();
    const auto countUp = numberedPrograms(UP, c.countUp);
    const auto countDown = numberedPrograms(DOWN, c.countDown);
    ticora.responder->setTable(0, blocksOf(countUp));
    ticora.responder->setTable(1, blocksOf(countDown));
    // What the host showed before: all of it goes.
    showTables(numberedPrograms(DOWN, 5), numberedPrograms(UP, 7));

    runTransfer(IDC_LOAD_FROM_TICORA, c.plan, c.cancelAfterMessage);

    expectEnding(c.sent, c.report);
    // Set in every case, including failures, because the old tables are replaced either way.
    EXPECT_TRUE(config().tablesChanged);
    // throughDevice keeps only the first keptUp programs of the device's table.
    const auto up = throughDevice(countUp, static_cast<size_t>(c.keptUp));
    EXPECT_EQ(hostTable(UP), up);
    EXPECT_EQ(hostTable(DOWN), throughDevice(countDown, static_cast<size_t>(c.keptDown)));
    // Whatever the outcome, the list shows the current tab's table as it now is.
    EXPECT_EQ(window().rows(IDC_PROGRAM_LIST).size(), up.size());
    EXPECT_EQ(dialog->listedCount(), static_cast<int>(up.size()));
    // After an upload no row is selected, unlike after a download.
    EXPECT_EQ(dialog->selectedRow(), -1);
}

// Worked limits from the cases. Nineteen busy answers to the first request plus the answered one
// make 20 sends of 86:80 and the upload completes. Twenty busy answers make 20 sends, then 87 and
// a time-out. Twenty resend answers to 86:82 keep the two programs of the first reply. Answers
// that are empty but carry a number or the flag are asked again 25 times without counting as
// retries, giving 26 sends. A claimed count of 70 stops after 64 programs with a sequence error.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, UploadCaseTest,
    ::testing::Values(
        UploadCase{"Complete", 3, 2, {}, std::nullopt, FULL_3_2, COMPLETE, 3, 2},
        UploadCase{"BothTablesEmpty", 0, 0, {}, std::nullopt, "86:80 86:00 82", COMPLETE, 0, 0},
        UploadCase{"CountUpEmpty", 0, 4, {}, std::nullopt, join(join("86:80", uploadRun(DOWN, 4)), "82"),
                   COMPLETE, 0, 4},
        UploadCase{"OneProgram", 1, 1, {}, std::nullopt, "86:80 86:00 82", COMPLETE, 1, 1},
        UploadCase{"FullTables", 64, 64, {}, std::nullopt,
                   join(join(uploadRun(UP, 64), uploadRun(DOWN, 64)), "82"), COMPLETE, 64, 64},
        UploadCase{"NineteenBusyAnswersAreWaitedOut", 3, 2, faults({{TicoraFaultKind::Busy, 1, 19}}),
                   std::nullopt, join(join(repeat("86:80", 20), "86:82 86:00"), "82"), COMPLETE, 3, 2},
        UploadCase{"TwentyBusyAnswersTimeOut", 3, 2, faults({{TicoraFaultKind::Busy, 1, 20}}), std::nullopt,
                   join(repeat("86:80", 20), "87"), TIMED_OUT, 0, 0},
        UploadCase{"TwentyResendAnswersTimeOut", 3, 2, faults({{TicoraFaultKind::Resend, 2, 20}}),
                   std::nullopt, join(join("86:80", repeat("86:82", 20)), "87"), TIMED_OUT, 2, 0},
        UploadCase{"TwentyEmptyAnswersTimeOut", 3, 2, faults({{TicoraFaultKind::NothingYet, 1, 20}}),
                   std::nullopt, "86:80 87", TIMED_OUT, 0, 0},
        UploadCase{"NineteenEmptyAnswersAreWaitedOut", 3, 2, faults({{TicoraFaultKind::NothingYet, 1, 19}}),
                   std::nullopt, FULL_3_2, COMPLETE, 3, 2},
        UploadCase{"EmptyAnswersWithANumberAskAgainWithoutCountingRetries", 3, 2,
                   faults({{TicoraFaultKind::ZeroWithNumber, 1, 25}}), std::nullopt,
                   join(join(repeat("86:80", 26), "86:82 86:00"), "82"), COMPLETE, 3, 2},
        // Unlike the download, the upload looks at the raw second byte.
        UploadCase{"EmptyAnswersWithTheFlagAskAgainForCountUp", 3, 2,
                   faults({{TicoraFaultKind::ZeroWithFlag, 1, 25}}), std::nullopt,
                   join(join(repeat("86:80", 26), "86:82 86:00"), "82"), COMPLETE, 3, 2},
        UploadCase{"WrongEchoIsASequenceError", 3, 2, faults({{TicoraFaultKind::WrongEcho, 2, 1}}),
                   std::nullopt, "86:80 86:82", SEQUENCE, 2, 0},
        UploadCase{"CountUpEchoBit7IsIgnored", 3, 2, faults({{TicoraFaultKind::EchoFlagFlipped, 1, 2}}),
                   std::nullopt, FULL_3_2, COMPLETE, 3, 2},
        UploadCase{"CountDownEchoBit7IsASequenceError", 3, 2,
                   faults({{TicoraFaultKind::EchoFlagFlipped, 3, 1}}), std::nullopt,
                   join(uploadRun(UP, 3), "86:00"), SEQUENCE, 3, 0},
        UploadCase{"UnknownCodeIsASequenceError", 3, 2, faults({{TicoraFaultKind::UnknownCode, 3, 1}}),
                   std::nullopt, join(uploadRun(UP, 3), "86:00"), SEQUENCE, 3, 0},
        UploadCase{"FinishTakesUnknownAnswersAsNoReply", 3, 2,
                   faults({{TicoraFaultKind::UnknownCode, 4, 19}}), std::nullopt, FULL_3_2, COMPLETE, 3, 2},
        UploadCase{"FinishTimesOutOnTwentyUnknownAnswers", 3, 2,
                   faults({{TicoraFaultKind::UnknownCode, 4, 20}}), std::nullopt, join(FULL_3_2, "87"),
                   TIMED_OUT, 3, 2},
        UploadCase{"UnplugDuringATable", 3, 2, unplugAfter(3), std::nullopt, join(uploadRun(UP, 3), "86:00"),
                   USB_ERROR, 3, 0},
        UploadCase{"UnplugDuringTheFinish", 3, 2, unplugAfter(4), std::nullopt, FULL_3_2, USB_ERROR, 3, 2},
        UploadCase{"CancelDuringCountDownKeepsWhatArrived", 3, 6, {}, size_t{4},
                   join(uploadRun(UP, 3), "86:00 86:02 87"), ABORTED, 3, 4},
        UploadCase{"CancelInThePassOfTheLastReplyEndsTheTableAllTheSame", 2, 2, {}, size_t{1},
                   join(join(join(uploadRun(UP, 2), "87"), uploadRun(DOWN, 2)), "82"), COMPLETE, 2, 2},
        UploadCase{"MoreThan64ProgramsEndAtTheTablesEnd", 64, 2, claiming(70), std::nullopt, uploadRun(UP, 64),
                   SEQUENCE, 64, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Programs whose names start with the zero symbol must be stored as programs and not taken as the
// end of the table.
TEST_F(TransferTest, NamesBeginningWithTheSymbolZeroAreStoredWhereTheyStand) {
    // "0A" and "0" have a zero first byte: alone in a reply, and second in one.
    const std::vector<TimeProgram> countUp = {program("1", 1, 2, 3, 4, 5), program("0A", 6, 7, 8, 9, 10),
                                              program("0", 11, 12, 13, 14, 15)};
    const std::vector<TimeProgram> countDown = {program("0:05", 5, 6, 7, 8, 9)};
    ticora.responder->setTable(0, blocksOf(countUp));
    ticora.responder->setTable(1, blocksOf(countDown));

    ASSERT_TRUE(window().click(IDC_LOAD_FROM_TICORA));

    ASSERT_EQ(shown().at(0).first, "Upload Complete!");
    EXPECT_EQ(hostTable(UP), (std::vector<TimeProgram>{throughDevice(countUp[0]), throughDevice(countUp[1]),
                                                       throughDevice(countUp[2])}));
    // A one-character name comes back padded with spaces to five characters.
    EXPECT_EQ(nameOf(hostTable(UP)[2]), "0    ");
    EXPECT_EQ(hostTable(DOWN), std::vector<TimeProgram>{throughDevice(countDown[0])});
    EXPECT_EQ(window().rows(IDC_PROGRAM_LIST).size(), 3u);
}

TEST_F(TransferTest, UploadPacingSendsBeforeItSleepsAndWaitsLongerAfterNoReply) {
    ticora.responder->setTable(0, blocksOf(numberedPrograms(UP, 1)));
    // Request 1 (Count Up) first gets no answer, and request 3 (the finish) first gets an unknown
    // code. One program needs one Count Up request, and the empty Count Down table needs one more.
    ticora.responder->setFaultPlan(faults({{TicoraFaultKind::NothingYet, 1, 1}, {TicoraFaultKind::UnknownCode, 3, 1}}));

    ASSERT_TRUE(window().click(IDC_LOAD_FROM_TICORA));

    // Count Up: send, sleep, nothing yet, wait; sleep, reply. Count Down:
    // send, sleep, empty table. Finish: send, sleep, unknown (taken as no
    // answer, so a wait), sleep, acknowledged.
    EXPECT_THAT(sleepLog(), ::testing::ElementsAre(std::make_pair(10u, 1u), std::make_pair(70u, 1u),
                                            std::make_pair(10u, 1u), std::make_pair(10u, 2u),
                                            std::make_pair(10u, 3u), std::make_pair(70u, 3u),
                                            std::make_pair(10u, 3u)));
    EXPECT_EQ(shown().at(0).first, "Upload Complete!");
}

TEST_F(TransferTest, TheUploadProgressWindowShowsTheSlotAskedFor) {
    ticora.responder->setTable(0, blocksOf(numberedPrograms(UP, 3)));
    std::vector<std::string> seen;
    recordProgress(seen);

    ASSERT_TRUE(window().click(IDC_LOAD_FROM_TICORA));

    // Each entry is title, text and position over range, joined by bars. The Count Up slot asked
    // for steps by two, 0 then 2, for three programs.
    EXPECT_THAT(seen, ::testing::ElementsAre("Upload Progress|Uploading count up program number: 0|0/2",
                                             "Upload Progress|Uploading count up program number: 2|2/2",
                                             "Upload Progress|Uploading time program number: 0|0/64"));
}

// One answer to the save question. written is whether the file afterwards holds the two edited
// programs; uploaded is whether any request reached the device.
struct PromptCase {
    const char* name;
    int answer;
    bool writable;  // whether the file can be written
    bool written;
    bool uploaded;
    const char* status;

    friend void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }
};

class UploadPromptTest : public TransferTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(UploadPromptTest, UnsavedChangesAreOfferedForSavingFirst) {
    const PromptCase& c = GetParam();
    // A folder named like the file appears in the list but cannot be written, so answering Yes
    // makes the save fail.
    if (c.writable)
        writeConfiguration("talk.cfg", {});
    else
        std::filesystem::create_directory("talk.cfg");  // listed, but a folder in the way of the file
    dialog.reset();
    open();
    backend.tickTimers();
    dialog->setTransferSleep([](unsigned) {});
    // The first entry is the one chosen at start; a folder is not read.
    if (c.writable) window().pickComboItem(IDC_CONFIGURATION_FILES, 0);
    const auto edited = numberedPrograms(UP, 2);
    showTables(edited, {});
    // Marking the tables changed is what makes the dialog ask before the upload.
    config().tablesChanged = true;
    // Kept to show that the list is untouched when no upload happens.
    const auto rowsBefore = window().rows(IDC_PROGRAM_LIST);
    // The device holds one program, so a completed upload visibly replaces the two edited ones.
    ticora.responder->setTable(0, blocksOf(numberedPrograms(UP, 1)));
    backend.answerMessages({c.answer});

    ASSERT_TRUE(window().click(IDC_LOAD_FROM_TICORA));

    ASSERT_GE(backend.messages.size(), 1u);
    EXPECT_EQ(backend.messages[0].text, "Save changes to current file before loading data from Ticora?");
    EXPECT_EQ(backend.messages[0].caption, "Save Changes?");
    EXPECT_EQ(backend.messages[0].buttons, ui::MessageButtons::YesNoCancel);
    if (c.writable) {
        TimerConfiguration onDisk;
        ASSERT_EQ(readConfigurationFile(onDisk, "talk.cfg"), ReadOutcome::Accepted);
        // The file was written empty, so two programs prove the Yes answer saved the edited table.
        EXPECT_EQ(countPrograms(onDisk, UP), c.written ? 2 : 0);
    }
    EXPECT_EQ(sent().empty(), !c.uploaded);
    EXPECT_EQ(status(), c.status);
    // Focus returns to the program list in every case.
    EXPECT_EQ(window().focus(), IDC_PROGRAM_LIST);
    if (!c.uploaded) {
        // The question, and the failed write's own report if there was one.
        EXPECT_EQ(backend.messages.size(), c.writable ? 1u : 2u);
        if (!c.writable) {
            EXPECT_EQ(backend.messages.at(1).caption, "Save Failed");
        }
        EXPECT_EQ(hostTable(UP), edited);
        EXPECT_EQ(window().rows(IDC_PROGRAM_LIST), rowsBefore);
        EXPECT_TRUE(config().tablesChanged);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UploadPromptTest,
    ::testing::Values(
        PromptCase{"YesWritesTheFileThenUploads", ui::ANSWER_YES, true, true, true, "Upload Complete."},
        PromptCase{"NoUploadsWithoutWriting", ui::ANSWER_NO, true, false, true, "Upload Complete."},
        PromptCase{"CancelChangesNothing", ui::ANSWER_CANCEL, true, false, false, "Upload Cancelled."},
        // Emptying the tables now would lose the changes that could not be kept.
        PromptCase{"YesWithAFailedWriteUploadsNothing", ui::ANSWER_YES, false, false, false, "Upload Cancelled."}),
    [](const auto& info) { return std::string(info.param.name); });

// With no unsaved changes the only message is the completion report; no question is asked.
TEST_F(TransferTest, NoPromptWithoutChanges) {
    ASSERT_TRUE(window().click(IDC_LOAD_FROM_TICORA));

    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].first, "Upload Complete!");
}

}  // namespace
}  // namespace ticora::test
