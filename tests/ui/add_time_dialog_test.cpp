/*
 * Tests of the Add Time Program dialog: how it opens, the totals it accepts, the entries it
 * refuses while staying open, and cancelling. The fixture's openAdd starts the dialog and hands
 * back its window, and the tests drive it with typing, pasting and clicks. Results are read from
 * m_totalTime and from the messages the backend recorded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "program_dialog_fixture.h"
#include "ui/application_title.h"
#include "ui/field_look.h"

namespace ticora::test {
namespace {

using ::testing::ElementsAre;

TEST_F(ProgramDialogTest, AddOpensShowingZeroInTheFocusedTimeField) {
    HeadlessWindow& w = openAdd();

    EXPECT_EQ(w.caption(), "Add Time Program");
    EXPECT_EQ(w.text(IDC_TOTAL_TIME_PROMPT), "Please enter the desired total time:");
    EXPECT_EQ(w.text(IDC_TOTAL_TIME), "0:00");
    EXPECT_EQ(w.focus(), IDC_TOTAL_TIME);
    // The whole "0:00" is selected, so the first typed digit replaces it.
    EXPECT_EQ(w.editSelection(IDC_TOTAL_TIME), (ui::TextSelection{0, 4}));
    const ui::headless::ControlState& field = w.control(IDC_TOTAL_TIME);
    EXPECT_EQ(field.fontFace, "Book Antiqua");
    EXPECT_EQ(field.fontPoints, 16);
    EXPECT_EQ(field.paintedBrushColour, FIELD_BACKGROUND_TIME);
    EXPECT_EQ(field.paintedTextBackground, FIELD_BACKGROUND_TIME);
    EXPECT_THAT(w.tabOrder(), ElementsAre(IDC_TOTAL_TIME, ui::CONTROL_OK, ui::CONTROL_CANCEL));
}

TEST_F(ProgramDialogTest, AddTakesZeroAtOnceAndATypedTotal) {
    HeadlessWindow& zero = openAdd();
    ASSERT_TRUE(zero.click(ui::CONTROL_OK));
    EXPECT_TRUE(zero.ended());
    EXPECT_EQ(zero.result(), ui::CONTROL_OK);
    EXPECT_EQ(addDialog->m_totalTime, 0);

    HeadlessWindow& typed = openAdd();
    // The typed 'x' is dropped, and 7:30 becomes 7 * 60 + 30 = 450 in m_totalTime.
    retype(typed, IDC_TOTAL_TIME, "7:3x0");
    EXPECT_EQ(typed.text(IDC_TOTAL_TIME), "7:30");
    ASSERT_TRUE(typed.click(ui::CONTROL_OK));
    EXPECT_TRUE(typed.ended());
    EXPECT_EQ(addDialog->m_totalTime, 450);
    EXPECT_TRUE(backend.messages.empty());
}

TEST_F(ProgramDialogTest, AddRefusesTimesOutsideTheRangeAndStaysOpen) {
    // Each entry is refused: empty, blank, signed and non-numeric text, minutes past 99, and 60
    // seconds.
    const char* const refused[] = {"", "100:00", "abc", "   ", "-5", "99:60"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        backend.messages.clear();
        HeadlessWindow& w = openAdd();
        w.editSetSelection(IDC_TOTAL_TIME, 0, -1);
        // Pasting puts the text in unfiltered, unlike typing, so refused texts reach the OK check
        // as written.
        w.paste(IDC_TOTAL_TIME, text);
        // The focus is moved to OK first so the test can see the refusal return it to the time
        // field.
        w.setFocus(ui::CONTROL_OK);

        w.click(ui::CONTROL_OK);

        EXPECT_THAT(shown(), ElementsAre(std::make_pair(std::string("Please enter a valid time in the form MM:SS!"),
                                                        std::string(APPLICATION_TITLE))));
        EXPECT_FALSE(w.ended());
        EXPECT_EQ(w.focus(), IDC_TOTAL_TIME);
        // The refused text is left in the field for correction.
        EXPECT_EQ(w.text(IDC_TOTAL_TIME), text);
    }
}

TEST_F(ProgramDialogTest, AddCancelledReturnsCancel) {
    backend.onModal(IDD_ADD_TIME, [](HeadlessWindow& w) {
        retype(w, IDC_TOTAL_TIME, "5:00");
        w.click(ui::CONTROL_CANCEL);
    });
    CAddTimeDlg dialog;
    EXPECT_EQ(dialog.DoModal(), ui::CONTROL_CANCEL);
    // Cancel leaves m_totalTime at 0 even though "5:00" had been typed.
    EXPECT_EQ(dialog.m_totalTime, 0);
}

}  // namespace
}  // namespace ticora::test
