// The main window's table commands: Add, Edit, Delete, Move Up and Move
// Down on the table of the current tab, the list's selection that decides
// which of them apply, and the window's tool tips.
#include "model/new_program.h"
#include "model/table_operations.h"
#include "ui/add_time_dlg.h"
#include "ui/edit_time_dlg.h"
#include "ui/main_dialog.h"
#include "ui/resources/resource_ids.h"

#include <optional>

namespace {

// Commands that change a table act only on the tab of a table.
std::optional<TableKind> tableOfTab(int tab) {
    // Only the two table tabs map to a TableKind; any other tab gives nullopt, and the commands
    // then leave the tables alone.
    if (tab == static_cast<int>(TableKind::CountUp) || tab == static_cast<int>(TableKind::CountDown))
        return static_cast<TableKind>(tab);
    return std::nullopt;
}

}  // namespace

void CMainDialog::enableRowCommands(bool enabled) {
    // A selection made while a transfer runs must not offer commands that
    // would change the tables under it.
    enabled = enabled && !m_transferRunning;
    m_editButton.enable(enabled);
    m_deleteButton.enable(enabled);
    m_moveUpButton.enable(enabled);
    m_moveDownButton.enable(enabled);
}

// Walks every selected row from -1 and returns the highest one, or -1 when none is selected; with
// rows 2 and 5 selected, it returns 5.
int CMainDialog::lastSelectedRow() const {
    int row = -1;
    for (int next = m_programList.getNextSelected(-1); next >= 0; next = m_programList.getNextSelected(next))
        row = next;
    return row;
}

void CMainDialog::OnListItemChanged(const ui::Notification& notification) {
    // Any change clears the selection, a rewritten row's text included; only
    // a row that became selected sets it again.
    enableRowCommands(false);
    m_selectedRow = -1;
    // Only a state change on a real row that now carries the selected bit sets the row again.
    if ((notification.changed & ui::LIST_CHANGED_STATE) && notification.item >= 0 &&
        (notification.newState & ui::LIST_STATE_SELECTED)) {
        enableRowCommands(true);
        m_selectedRow = notification.item;
    }
}

// The dialog works on a copy, and the table changes only through replaceAt on OK; Cancel leaves
// the slot as it was.
void CMainDialog::editSlot(TableKind kind, int slot) {
    CEditTimeDlg dialog(this);
    dialog.m_program = tableOf(m_configuration, kind)[static_cast<size_t>(slot)];
    dialog.m_kind = kind;
    if (dialog.DoModal() == ui::CONTROL_OK) replaceAt(m_configuration, kind, slot, dialog.m_program);
}

void CMainDialog::OnEdit() {
    int row = lastSelectedRow();
    // With no selection, row 0 is edited, and only when the table holds a program.
    if (row < 0) row = 0;
    const TableKind kind = currentKind();
    if (countPrograms(m_configuration, kind) > 0) editSlot(kind, row);
    m_selectedRow = row;
    fillList();
    m_programList.setFocus();
}

void CMainDialog::OnListDblClk(const ui::Notification& notification) {
    int row = notification.item;
    // Without an item in the notification, the row comes from a hit test at the click point; rows
    // outside 0 to TABLE_SLOTS - 1 are ignored.
    if (row < 0) row = m_programList.hitTest(notification.point);
    if (row < 0 || row >= TABLE_SLOTS) return;
    // Tab 0 maps to Count Up and any other tab to Count Down.
    editSlot(m_tableTabs.getCurSel() == 0 ? TableKind::CountUp : TableKind::CountDown, row);
    m_selectedRow = row;
    fillList();
    m_programList.setFocus();
}

void CMainDialog::OnDelete() {
    const int row = lastSelectedRow();
    // Nothing is removed unless the user answers Yes.
    if (messageBox(CONFIRM_DELETE_TEXT, CONFIRM_DELETE_CAPTION, ui::MessageButtons::YesNo) != ui::ANSWER_YES) return;
    if (const std::optional<TableKind> kind = tableOfTab(m_tableTabs.getCurSel()))
        removeAt(m_configuration, *kind, row);
    // fillList recounts m_listedCount right after this decrement.
    if (m_listedCount > 0) --m_listedCount;
    m_selectedRow = -1;
    fillList();
    m_programList.setFocus();
}

// Moving row 3 up swaps slots 2 and 3, rewrites just those two rows without rebuilding the list,
// and moves the selection to row 2.
void CMainDialog::OnMoveUp() {
    const int row = lastSelectedRow();
    const std::optional<TableKind> table = tableOfTab(m_tableTabs.getCurSel());
    if (row > 0 && table) {
        const TableKind kind = *table;
        swapAdjacent(m_configuration, kind, row - 1);
        const TimeTable& table = tableOf(m_configuration, kind);
        showProgramRow(table[static_cast<size_t>(row)], row, RowWrite::Rewrite, kind);
        showProgramRow(table[static_cast<size_t>(row) - 1], row - 1, RowWrite::Rewrite, kind);
        m_programList.setSelectionMark(row - 1);
        m_programList.setSelected(row - 1);
        m_programList.ensureVisible(row - 1, false);
    }
    m_programList.setFocus();
}

void CMainDialog::OnMoveDown() {
    const int row = lastSelectedRow();
    const std::optional<TableKind> table = tableOfTab(m_tableTabs.getCurSel());
    // The last listed row cannot move down, and nothing moves without a selection.
    if (row >= 0 && row < m_listedCount - 1 && table) {
        const TableKind kind = *table;
        swapAdjacent(m_configuration, kind, row);
        const TimeTable& table = tableOf(m_configuration, kind);
        showProgramRow(table[static_cast<size_t>(row)], row, RowWrite::Rewrite, kind);
        showProgramRow(table[static_cast<size_t>(row) + 1], row + 1, RowWrite::Rewrite, kind);
        m_programList.setSelected(row + 1);
        m_programList.setSelectionMark(row + 1);
        m_programList.ensureVisible(row + 1, false);
    }
    m_programList.setFocus();
}

// Takes a free slot, asks first for the total time and then for the program derived from it, and
// stores it only when both dialogs end with OK. A full table instead shows a message and selects
// the last slot.
void CMainDialog::OnAdd() {
    const TableKind kind = currentKind();
    int slot = findFreeSlot(m_configuration, kind);
    if (slot == NO_FREE_SLOT) {
        messageBox(TABLE_FULL_TEXT, TABLE_FULL_CAPTION);
        slot = TABLE_SLOTS - 1;
    } else {
        CAddTimeDlg add(this);
        add.m_totalTime = 0;
        if (add.DoModal() == ui::CONTROL_OK) {
            CEditTimeDlg edit(this);
            edit.m_program = deriveProgramFromTotal(kind, add.m_totalTime);
            edit.m_kind = kind;
            if (edit.DoModal() == ui::CONTROL_OK) {
                replaceAt(m_configuration, kind, slot, edit.m_program);
                ++m_listedCount;
            }
        }
    }
    m_selectedRow = slot;
    fillList();
    m_programList.setFocus();
}

bool CMainDialog::OnToolTipNeedText(int controlId, const ui::Notification& request) {
    // The width limit must be set before the base fetches the text through GetToolTipText.
    peer().setToolTipMaxWidth(TOOL_TIP_MAX_WIDTH);
    return CToolTipDialog::OnToolTipNeedText(controlId, request);
}

bool CMainDialog::GetToolTipText(int controlId, std::string& text) {
    switch (controlId) {
    // Only the two transfer buttons have tips; false leaves the others without one.
    case IDC_SAVE_TO_TICORA: text = SAVE_TO_TICORA_TIP; return true;
    case IDC_LOAD_FROM_TICORA: text = LOAD_FROM_TICORA_TIP; return true;
    default: return false;
    }
}
