// The coloured edit field's answer to the control-colour query and who
// deletes its brushes.
#include <gtest/gtest.h>

#include "backend_conformance.h"
#include "ui/color_edit.h"
#include "ui/framework/headless/headless_backend.h"

namespace ticora::test {
namespace {

using ui::headless::HeadlessBackend;

class ColorEditTest : public ::testing::Test {
protected:
    // Each test gets the headless backend installed and the dialog created; TearDown undoes both
    // in reverse order, destroying the dialog while the backend is still set.
    void SetUp() override {
        ui::setBackend(&backend);
        ASSERT_TRUE(dialog.Create());
    }
    void TearDown() override {
        dialog.DestroyWindow();
        ui::setBackend(nullptr);
    }

    // Paints before reading, so the returned state holds the colours of this paint rather than of
    // an earlier one.
    const ui::headless::ControlState& painted(int id) {
        backend.window(dialog)->paint(id);
        return backend.window(dialog)->control(id);
    }

    HeadlessBackend backend;
    NoticeDialog dialog;
};

TEST_F(ColorEditTest, WithoutABrushTheTextIsTransparentOnTheDefaultBackground) {
    // Without setBackgroundBrush the field keeps the query's defaults: no text background is set
    // and the window colour fills it.
    CColorEdit field(dialog, SINGLE_LINE);
    field.subclass();

    const ui::headless::ControlState& state = painted(SINGLE_LINE);

    EXPECT_EQ(state.paintedTextBackground, std::nullopt);
    EXPECT_EQ(state.paintedBrushColour, ui::headless::SYSTEM_WINDOW_COLOUR);
    EXPECT_EQ(state.paintedTextColour, ui::rgb(0, 0, 0));
}

TEST_F(ColorEditTest, ItsSolidBrushColoursTheBackgroundEvenWhenReadOnly) {
    CColorEdit field(dialog, MULTI_LINE);
    field.subclass();
    // Passing true hands the brush to the field; making the field read-only afterwards still
    // paints the text background with it.
    field.setBackgroundBrush(ui::createSolidBrush(ui::rgb(1, 2, 3)), true);
    field.setReadOnly();

    const ui::headless::ControlState& state = painted(MULTI_LINE);

    EXPECT_EQ(state.paintedTextBackground, ui::rgb(1, 2, 3));
    EXPECT_EQ(state.paintedBrushColour, ui::rgb(1, 2, 3));
}

TEST_F(ColorEditTest, OnlyOwnedBrushesAreDeletedOnReplacementAndDestruction) {
    // Live brushes traced: the shared one makes 1; an owned brush, 2; replacing it with the
    // unowned shared brush deletes it, 1; a new owned brush, 2; destroying the field deletes only
    // that one, 1; deleting the shared brush by hand, 0.
    ui::Brush shared = ui::createSolidBrush(ui::rgb(9, 9, 9));
    {
        CColorEdit field(dialog, SINGLE_LINE);
        field.subclass();
        field.setBackgroundBrush(ui::createSolidBrush(ui::rgb(1, 1, 1)), true);
        EXPECT_EQ(backend.liveBrushes(), 2);
        field.setBackgroundBrush(shared, false);
        EXPECT_EQ(backend.liveBrushes(), 1);
        EXPECT_EQ(painted(SINGLE_LINE).paintedBrushColour, ui::rgb(9, 9, 9));
        field.setBackgroundBrush(ui::createSolidBrush(ui::rgb(2, 2, 2)), true);
        EXPECT_EQ(backend.liveBrushes(), 2);
    }
    EXPECT_EQ(backend.liveBrushes(), 1);
    // The field is gone: the window paints with the dialog's default again.
    EXPECT_EQ(painted(SINGLE_LINE).paintedBrushColour, ui::headless::SYSTEM_WINDOW_COLOUR);
    ui::deleteBrush(shared);
    EXPECT_EQ(backend.liveBrushes(), 0);
}

}  // namespace
}  // namespace ticora::test
