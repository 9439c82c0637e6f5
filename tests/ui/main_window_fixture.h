// The main window on the in-memory backend, with the real library over the
// simulated bus and a scratch working directory.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keyhive.h"
#include "model/configuration_file.h"
#include "model/table_operations.h"
#include "model/time_program.h"
#include "bus/sim_bus.h"
#include "test_programs.h"
#include "devices/ticora_device.h"
#include "ui/framework/headless/headless_backend.h"
#include "ui/main_dialog.h"
#include "ui/resources/resource_ids.h"
#include "working_directory.h"

namespace ticora::test {

using ui::headless::HeadlessBackend;
using ui::headless::HeadlessWindow;

// A configuration file in the working directory holding the given programs.
inline void writeConfiguration(const std::string& path, const std::vector<TimeProgram>& countUp,
                               const std::vector<TimeProgram>& countDown = {}) {
    // Programs fill slots from index 0 upward, count-up into table 0 and count-down into table 1;
    // slots past the end of each vector keep their default state.
    TimerConfiguration config;
    for (size_t i = 0; i < countUp.size(); ++i) config.tables[0][i] = countUp[i];
    for (size_t i = 0; i < countDown.size(); ++i) config.tables[1][i] = countDown[i];
    // On failure ASSERT_EQ returns only from this void helper, so the calling test goes on unless
    // it checks for a fatal failure itself.
    ASSERT_EQ(writeConfigurationFile(config, path), WriteOutcome::Written);
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every test starts clean: the simulated bus is chosen first, then any open connection is
        // closed and all simulated devices are unplugged, so no device is left over from an
        // earlier test.
        ASSERT_TRUE(keyhive::sim::useSimulatedBus());
        usbClose();
        keyhive::sim::simBus().unplugAll();
        // The backend has to be in place before open() creates the dialog.
        ui::setBackend(&backend);
    }

    void TearDown() override {
        // The dialog is destroyed while its backend is still installed, and only then is the
        // backend removed.
        dialog.reset();
        ui::setBackend(nullptr);
        usbClose();
        keyhive::sim::simBus().unplugAll();
    }

    // Replaces any earlier dialog with a new one; throws rather than hand back a reference to a
    // window the backend never made.
    HeadlessWindow& open() {
        dialog = std::make_unique<CMainDialog>();
        EXPECT_TRUE(dialog->Create());
        HeadlessWindow* w = backend.window(*dialog);
        if (!w) throw std::runtime_error("no main window");
        return *w;
    }

    // Valid only after open(), since it dereferences dialog and the window pointer without
    // checking either.
    HeadlessWindow& window() { return *backend.window(*dialog); }
    TimerConfiguration& config() { return dialog->configuration(); }

    // The texts and captions of the message boxes shown so far.
    std::vector<std::pair<std::string, std::string>> shown() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& m : backend.messages) out.emplace_back(m.text, m.caption);
        return out;
    }

    // Declared first, so it is built first and destroyed last, after the dialog and backend are
    // gone.
    ScratchWorkingDirectory folder;
    HeadlessBackend backend;
    std::unique_ptr<CMainDialog> dialog;
};

}  // namespace ticora::test
