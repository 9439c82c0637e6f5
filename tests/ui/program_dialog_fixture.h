// The Edit Time and Add Time Program dialogs on the in-memory backend.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/new_program.h"
#include "test_programs.h"
#include "ui/add_time_dlg.h"
#include "ui/edit_time_dlg.h"
#include "ui/framework/headless/headless_backend.h"
#include "ui/resources/resource_ids.h"

namespace ticora::test {

using ui::headless::HeadlessBackend;
using ui::headless::HeadlessWindow;

// Control ids of the five time fields in field order; fieldTexts and the tests rely on this order.
constexpr int TIME_FIELDS[PROGRAM_FIELDS] = {IDC_TIME_FIELD_1, IDC_TIME_FIELD_2, IDC_TIME_FIELD_3, IDC_TIME_FIELD_4,
                                             IDC_TIME_FIELD_5};

class ProgramDialogTest : public ::testing::Test {
protected:
    // The backend has to be installed before any dialog is created.
    void SetUp() override { ui::setBackend(&backend); }
    void TearDown() override {
        // Both dialogs are destroyed while the backend is still installed.
        editDialog.reset();
        addDialog.reset();
        ui::setBackend(nullptr);
    }

    // The dialog open without a modal loop, so a test acts on it step by step.
    HeadlessWindow& openEdit(const TimeProgram& program, TableKind kind) {
        editDialog = std::make_unique<CEditTimeDlg>();
        // The program and table kind are set before windowOf calls Create.
        editDialog->m_program = program;
        editDialog->m_kind = kind;
        return windowOf(*editDialog);
    }

    // The total time defaults to 0 when a test passes none.
    HeadlessWindow& openAdd(int32_t total = 0) {
        addDialog = std::make_unique<CAddTimeDlg>();
        addDialog->m_totalTime = total;
        return windowOf(*addDialog);
    }

    std::vector<std::string> fieldTexts(const HeadlessWindow& w) const {
        std::vector<std::string> texts;
        for (int id : TIME_FIELDS) texts.push_back(w.text(id));
        return texts;
    }

    // Replaces a field's whole text by typing, as a user who selected it would.
    static void retype(HeadlessWindow& w, int id, const std::string& keys) {
        // The selection runs from 0 to -1, so the backspace typed first removes the selected text
        // before the new keys go in.
        w.editSetSelection(id, 0, -1);
        w.type(id, std::string(1, '\b') + keys);
    }

    // Each pair holds a message box's text first and its caption second.
    std::vector<std::pair<std::string, std::string>> shown() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& m : backend.messages) out.emplace_back(m.text, m.caption);
        return out;
    }

    HeadlessBackend backend;
    std::unique_ptr<CEditTimeDlg> editDialog;
    std::unique_ptr<CAddTimeDlg> addDialog;

private:
    // Shared by both open helpers; throws so a caller never gets a reference to a window that does
    // not exist.
    HeadlessWindow& windowOf(CDialog& dialog) {
        EXPECT_TRUE(dialog.Create());
        HeadlessWindow* w = backend.window(dialog);
        if (!w) throw std::runtime_error("the dialog has no window");
        return *w;
    }
};

}  // namespace ticora::test
