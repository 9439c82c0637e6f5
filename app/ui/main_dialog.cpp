/*
 * Runs the program's main window, which keeps one TimerConfiguration of two time tables and shows
 * the table of the selected tab as list rows. The tables are loaded and saved through
 * configuration files picked in a combo box or a file dialog, and are sent to or read from the
 * device behind a progress window. Each file or tab change resets m_selectedRow and rebuilds the
 * list through fillList. A device monitor, started in OnInitDialog and stopped in OnDestroy,
 * follows arrival and removal events and polls the link on a timer. While a transfer runs,
 * setTransferRunning locks the commands, and a close request waits in m_closeResult until the
 * transfer handler ends.
 */
#include "ui/main_dialog.h"

#include "device/device_constants.h"
#include "device/device_identity.h"
#include "device/device_link.h"
#include "device/device_notifications.h"
#include "device/download.h"
#include "device/transfer_sleep.h"
#include "device/upload.h"
#include "model/configuration_file.h"
#include "model/display_times.h"
#include "model/table_operations.h"
#include "model/time_format.h"
#include "ui/about_box.h"
#include "ui/configuration_entry.h"
#include "ui/framework/backend.h"
#include "ui/framework/directory_listing.h"
#include "ui/framework/window_styles.h"
#include "ui/layouts/main_dialog_layout.h"
#include "ui/resources/resource_ids.h"
#include "ui/transfer_report.h"

namespace {

// One name column plus five time columns; the heading arrays and the five-value arrays in
// showProgramRow are sized to match.
constexpr int LIST_COLUMNS = 6;
// fillList scrolls so that this many rows below the selection stay visible when the list has them.
constexpr int ROWS_SHOWN_BELOW_SELECTION = 5;

// The order of these headings must match the countUp and countDown value arrays in showProgramRow;
// for Count Down, for example, column 1 shows the total.
const char* const COUNT_UP_HEADINGS[LIST_COLUMNS] = {"Name", "Green", "Yellow", "Total/Red", "Over", "Stop"};
const char* const COUNT_DOWN_HEADINGS[LIST_COLUMNS] = {"Name", "Total/Red", "Green", "Yellow", "Over", "Stop"};
// Headings of the list before the first fill replaces them.
const char* const INITIAL_HEADINGS[LIST_COLUMNS] = {"Name", "Start", "Sum Up", "Stop", "Over", "Halt"};

// What could start a second transfer or change the tables or the file under
// a running one.
const int LOCKED_DURING_TRANSFER[] = {
    IDC_SAVE_TO_TICORA, IDC_LOAD_FROM_TICORA, IDC_ADD_PROGRAM,        IDC_EDIT_PROGRAM,
    IDC_DELETE_PROGRAM, IDC_MOVE_UP,          IDC_MOVE_DOWN,          IDC_OPEN_CONFIGURATION,
    IDC_SAVE_CONFIGURATION, IDC_SAVE_CONFIGURATION_AS, IDC_CONFIGURATION_FILES,
};

// Linear search of LOCKED_DURING_TRANSFER, which OnCommand uses to swallow commands while a
// transfer runs.
bool lockedDuringTransfer(int id) {
    for (const int locked : LOCKED_DURING_TRANSFER)
        if (locked == id) return true;
    return false;
}

std::string saveFailedText(const std::string& path) {
    return "Could not save the configuration file \"" + path + "\".";
}

std::string readFailedText(const std::string& path) {
    return "Could not read the configuration file \"" + path + "\".";
}

// Callback handed to enumerateDeviceIdentities; context is the CStatic that enumerateDevices
// passes as void*, so it must point to one.
void showIdentity(void* context, const std::string& identity) {
    static_cast<CStatic*>(context)->setText(identity);
}

}  // namespace

// Each control wrapper is bound to its id in the main layout; transfers pause with
// sleepMilliseconds unless setTransferSleep replaces it.
CMainDialog::CMainDialog()
    : CToolTipDialog(mainDialogLayout()),
      m_identityLine(*this, IDC_IDENTITY_LINE),
      m_statusLine(*this, IDC_STATUS_LINE),
      m_configurationFiles(*this, IDC_CONFIGURATION_FILES),
      m_loadFromTicora(*this, IDC_LOAD_FROM_TICORA),
      m_saveToTicora(*this, IDC_SAVE_TO_TICORA),
      m_tableTabs(*this, IDC_TABLE_TABS),
      m_tablePicture(*this, IDC_TABLE_PICTURE),
      m_programList(*this, IDC_PROGRAM_LIST),
      m_editButton(*this, IDC_EDIT_PROGRAM),
      m_deleteButton(*this, IDC_DELETE_PROGRAM),
      m_moveUpButton(*this, IDC_MOVE_UP),
      m_moveDownButton(*this, IDC_MOVE_DOWN),
      m_transferSleep(sleepMilliseconds) {}

CMainDialog::~CMainDialog() {
    // The window must go while this object is whole, so OnDestroy still
    // reaches stopMonitor.
    DestroyWindow();
}

// The tab index is cast without a check, which relies on OnInitDialog inserting each tab at the
// index of its TableKind value.
TableKind CMainDialog::currentKind() const { return static_cast<TableKind>(m_tableTabs.getCurSel()); }

bool CMainDialog::OnInitDialog() {
    // The base runs first so that the controls exist before they are set up below.
    CDialog::OnInitDialog();

    // The About item is added only when the window has a system menu; OnSysCommand answers its
    // IDM_ABOUTBOX id.
    if (peer().hasSystemMenu()) {
        peer().appendSystemMenuSeparator();
        peer().appendSystemMenuItem(IDM_ABOUTBOX, ABOUT_MENU_TEXT);
    }

    m_tableTabs.insertItem(static_cast<int>(TableKind::CountUp), "Count Up");
    m_tableTabs.insertItem(static_cast<int>(TableKind::CountDown), "Count Down");

    m_listFont.createPointFont(LIST_FONT_POINTS, LIST_FONT_FACE);
    m_programList.setColours(LIST_BACKGROUND, LIST_BACKGROUND);
    m_programList.setFont(m_listFont);
    m_programList.setExtendedStyle(ui::lvsx::GRIDLINES | ui::lvsx::FULLROWSELECT | ui::lvsx::ONECLICKACTIVATE);

    // Each column gets one sixth of the client width left after 1.5 scroll bar widths, and the
    // last column gets 10 more. Example: width 600 and bar 17 give (600 - 25) / 6 = 95, so the
    // last column is 105.
    const int width =
        (m_programList.clientWidth() - 3 * ui::backend().verticalScrollBarWidth() / 2) / LIST_COLUMNS;
    for (int column = 0; column < LIST_COLUMNS; ++column) {
        const int extra = column == LIST_COLUMNS - 1 ? 10 : 0;
        m_programList.insertColumn(column, INITIAL_HEADINGS[column], ui::ColumnAlign::Left, width + extra);
    }

    // With no selected row, fillList restores no selection and disables the row commands.
    m_selectedRow = -1;
    fillList();
    m_programList.setFocus();

    peer().setIcon(IDR_MAINFRAME);

    // Needs the native handle for the device notifications, so it must run after the window
    // exists.
    startMonitor();

    m_comboFont.createPointFont(LIST_FONT_POINTS, LIST_FONT_FACE);
    m_configurationFiles.setDroppedWidth(COMBO_DROPPED_WIDTH);
    m_configurationFiles.setFont(m_comboFont);

    m_currentFile.clear();
    fillConfigurationList();

    // Starts on the first file entry, and m_shownEntry remembers it so that an abandoned pick can
    // return to it.
    m_configurationFiles.setCurSel(0);
    m_shownEntry = m_configurationFiles.getCurSel();
    m_listedCount = 0;
    clearTable(m_configuration, TableKind::CountUp);
    clearTable(m_configuration, TableKind::CountDown);
    return true;
}

void CMainDialog::fillConfigurationList() {
    // One combo entry for each working-directory file that matches CONFIGURATION_PATTERN, named by
    // configurationEntryName.
    for (const std::string& name : ui::listWorkingDirectory(CONFIGURATION_PATTERN))
        m_configurationFiles.addString(configurationEntryName(name));
}

// Combo text plus CONFIGURATION_EXTENSION: the file behind the entry shown, or the name typed into
// the combo.
std::string CMainDialog::comboFile() const { return m_configurationFiles.text() + CONFIGURATION_EXTENSION; }

// Rebuilds every row from the table of the current tab and recounts m_listedCount from zero, then
// restores m_selectedRow if it is set.
void CMainDialog::fillList() {
    m_listedCount = 0;
    const int tab = m_tableTabs.getCurSel();
    m_programList.deleteAllItems();
    // On a tab that is not a table, the list stays empty and keeps its old headings.
    if (tab != static_cast<int>(TableKind::CountUp) && tab != static_cast<int>(TableKind::CountDown)) return;
    const TableKind kind = static_cast<TableKind>(tab);
    // The table is compacted before it is read; a slot index is then used as the row index here
    // and in the table commands.
    compact(m_configuration, kind);

    const char* const* headings = kind == TableKind::CountUp ? COUNT_UP_HEADINGS : COUNT_DOWN_HEADINGS;
    for (int column = 0; column < LIST_COLUMNS; ++column)
        m_programList.setColumn(column, headings[column], ui::ColumnAlign::Centre);
    m_tablePicture.modifyStyle(ui::ss::TYPEMASK, ui::ss::BITMAP);
    m_tablePicture.setBitmap(kind == TableKind::CountUp ? IDB_COUNT_UP : IDB_COUNT_DOWN);

    const TimeTable& table = tableOf(m_configuration, kind);
    for (int slot = 0; slot < TABLE_SLOTS; ++slot) {
        // Empty slots get no row.
        if (isEmptySlot(table[static_cast<size_t>(slot)])) continue;
        showProgramRow(table[static_cast<size_t>(slot)], slot, RowWrite::Insert, kind);
        ++m_listedCount;
    }

    if (m_selectedRow < 0) {
        enableRowCommands(false);
        return;
    }
    // Scroll target example: with 20 rows and row 3 selected, 3 < 15, so row 8 is made visible;
    // with row 17 selected, the last row (19) is.
    if (m_selectedRow < m_listedCount - ROWS_SHOWN_BELOW_SELECTION)
        m_programList.ensureVisible(m_selectedRow + ROWS_SHOWN_BELOW_SELECTION, false);
    else
        m_programList.ensureVisible(m_listedCount - 1, false);
    m_programList.setSelected(m_selectedRow);
}

// Writes the name into column 0 and the five display times into columns 1 to 5, in the order that
// the tab's headings give.
void CMainDialog::showProgramRow(const TimeProgram& program, int row, RowWrite write, TableKind kind) {
    const std::string name(nameOf(program));
    if (write == RowWrite::Insert)
        m_programList.insertItem(row, name);
    else
        m_programList.setItemText(row, 0, name);
    const DisplayTimes t = toDisplayTimes(program, kind);
    const int32_t countUp[] = {t.green, t.yellow, t.total, t.over, t.stop};
    const int32_t countDown[] = {t.total, t.green, t.yellow, t.over, t.stop};
    const int32_t* columns = kind == TableKind::CountUp ? countUp : countDown;
    // The index is column - 1 because column 0 holds the name.
    for (int column = 1; column < LIST_COLUMNS; ++column)
        m_programList.setItemText(row, column, formatListTime(columns[column - 1]));
}

// Only a Written outcome counts as success; any other outcome shows the path in a message and
// returns false, and callers then drop their action.
bool CMainDialog::saveTo(const std::string& path) {
    if (writeConfigurationFile(m_configuration, path) == WriteOutcome::Written) {
        // Back to the tables, whichever button asked for the write.
        m_programList.setFocus();
        return true;
    }
    messageBox(saveFailedText(path), SAVE_FAILED_CAPTION);
    return false;
}

void CMainDialog::loadFrom(const std::string& path) {
    // Both tables are emptied first, so a missing file opens as empty tables and every outcome
    // starts from nothing.
    clearTable(m_configuration, TableKind::CountDown);
    clearTable(m_configuration, TableKind::CountUp);
    switch (readConfigurationFile(m_configuration, path)) {
    case ReadOutcome::Accepted:
    // A missing file is not an error: the tables just stay empty.
    case ReadOutcome::NotFound:
        break;
    case ReadOutcome::Unreadable:
        // The emptied tables stand for nothing the user made, so closing must
        // not offer to write them over a file that may be readable later.
        m_configuration.tablesChanged = false;
        messageBox(readFailedText(path), FILE_OPEN_FAILED_CAPTION);
        break;
    case ReadOutcome::RejectedName:
        // A rejected name gets the fixed message, without the path.
        messageBox(FILE_OPEN_FAILED_TEXT, FILE_OPEN_FAILED_CAPTION);
        break;
    }
}

// Asks only when there are unsaved changes, and saves only on Yes, into m_currentFile, the file
// the tables came from, not the entry just picked. A No drops the changes and loads the pick.
void CMainDialog::OnSelectConfiguration() {
    if (m_configuration.tablesChanged &&
        messageBox(SAVE_BEFORE_PICK_TEXT, SAVE_CHANGES_CAPTION, ui::MessageButtons::YesNo) == ui::ANSWER_YES &&
        !saveTo(m_currentFile)) {
        // The changes are still only in memory: stay with the file they belong to.
        m_configurationFiles.setCurSel(m_shownEntry);
        return;
    }
    m_shownEntry = m_configurationFiles.getCurSel();
    // The picked entry becomes the current file even if loading it fails.
    m_currentFile = comboFile();
    loadFrom(m_currentFile);
    m_selectedRow = -1;
    fillList();
    m_programList.setFocus();
}

// A Yes saves into the combo's file. Cancel, or a failed save, leaves everything as it was before
// the file dialog opens.
void CMainDialog::OnOpenConfiguration() {
    // Any unsaved change is worth the question, not only one in the Count Up
    // table's stop times.
    if (m_configuration.tablesChanged) {
        const int answer =
            messageBox(SAVE_BEFORE_OPEN_TEXT, CONFIRM_CHANGE_CAPTION, ui::MessageButtons::YesNoCancel);
        if (answer == ui::ANSWER_CANCEL) return;
        if (answer == ui::ANSWER_YES && !saveTo(comboFile())) return;
    }

    ui::FileDialogRequest request;
    request.filter = CONFIGURATION_FILTER;
    const std::optional<std::string> path = fileDialog(request);
    // A cancelled file dialog changes nothing, not even the tables.
    if (!path) return;

    loadFrom(*path);

    // Drops the last four characters of the path, the extension dot included when it is three
    // letters long, so "x.cfg" shows as "x". Shorter paths show as empty. The combo then holds
    // only this entry.
    const std::string shortened = path->size() >= 4 ? path->substr(0, path->size() - 4) : std::string();
    m_configurationFiles.resetContent();
    m_configurationFiles.addString(shortened);
    m_configurationFiles.setCurSel(0);
    m_shownEntry = 0;
    // The file the tables came from, so that the question before the next
    // pick saves into it and not into a name without its extension.
    m_currentFile = *path;

    m_selectedRow = -1;
    fillList();
}

// Writes into the combo text plus the extension, which may differ from m_currentFile after
// OnOpenConfiguration.
void CMainDialog::OnSaveConfiguration() { saveTo(comboFile()); }

// Writes the tables to the chosen path and leaves the combo and m_currentFile as they were; a
// cancelled dialog writes nothing.
void CMainDialog::OnSaveConfigurationAs() {
    ui::FileDialogRequest request;
    request.save = true;
    request.defaultExtension = "cfg";
    request.initialName = m_configurationFiles.text();
    request.filter = CONFIGURATION_FILTER;
    request.confirmOverwrite = true;
    if (const std::optional<std::string> path = fileDialog(request)) saveTo(*path);
}

void CMainDialog::OnTabSelChange() {
    const int tab = m_tableTabs.getCurSel();
    // Ignores a tab that is not a table.
    if (tab != static_cast<int>(TableKind::CountUp) && tab != static_cast<int>(TableKind::CountDown)) return;
    m_selectedRow = -1;
    fillList();
    m_programList.setFocus();
}

// The window stays open on Cancel or when the save fails; otherwise the dialog ends with the given
// result.
void CMainDialog::closeWith(int result) {
    if (m_configuration.tablesChanged) {
        const int answer =
            messageBox(SAVE_BEFORE_QUIT_TEXT, SAVE_CHANGES_CAPTION, ui::MessageButtons::YesNoCancel);
        if (answer == ui::ANSWER_CANCEL) return;
        if (answer == ui::ANSWER_YES && !saveTo(comboFile())) return;
    }
    EndDialog(result);
}

void CMainDialog::OnOK() {
    // During a transfer, the result is only recorded and the host is asked to cancel; the transfer
    // handler closes the window afterwards through closeIfAsked.
    if (m_transfer) {
        m_closeResult = ui::CONTROL_OK;
        m_transfer->cancelForClose();
        return;
    }
    closeWith(ui::CONTROL_OK);
}

void CMainDialog::OnCancel() {
    if (m_transfer) {
        m_closeResult = ui::CONTROL_CANCEL;
        m_transfer->cancelForClose();
        return;
    }
    closeWith(ui::CONTROL_CANCEL);
}

// The request is cleared before closeWith, so a close that the user abandons at the save question
// is not repeated by a later call.
void CMainDialog::closeIfAsked() {
    const int result = m_closeResult;
    m_closeResult = 0;
    if (result != 0) closeWith(result);
}

// Returning true marks a command as handled; false leaves it to the base. The combo counts only
// its selection change.
bool CMainDialog::OnCommand(int id, int code) {
    // Disabled controls send nothing; keys and posted commands still might.
    if (m_transferRunning && lockedDuringTransfer(id)) return true;
    switch (id) {
    case IDC_CONFIGURATION_FILES:
        if (code != ui::code::COMBO_SELECTION_CHANGED) return false;
        OnSelectConfiguration();
        return true;
    case IDC_OPEN_CONFIGURATION: OnOpenConfiguration(); return true;
    case IDC_SAVE_CONFIGURATION: OnSaveConfiguration(); return true;
    case IDC_SAVE_CONFIGURATION_AS: OnSaveConfigurationAs(); return true;
    case IDC_ADD_PROGRAM: OnAdd(); return true;
    case IDC_EDIT_PROGRAM: OnEdit(); return true;
    case IDC_DELETE_PROGRAM: OnDelete(); return true;
    case IDC_MOVE_UP: OnMoveUp(); return true;
    case IDC_MOVE_DOWN: OnMoveDown(); return true;
    case IDC_SAVE_TO_TICORA: OnSaveToTicora(); return true;
    case IDC_LOAD_FROM_TICORA: OnLoadFromTicora(); return true;
    default: return false;
    }
}

bool CMainDialog::OnNotify(int id, const ui::Notification& notification, intptr_t& result) {
    // A double click during a transfer is swallowed, so no edit dialog opens over it.
    if (m_transferRunning && id == IDC_PROGRAM_LIST && notification.code == ui::code::LIST_DOUBLE_CLICK) {
        result = 0;
        return true;
    }
    if (id == IDC_TABLE_TABS && notification.code == ui::code::TAB_SELECTION_CHANGED) {
        OnTabSelChange();
        result = 0;
        return true;
    }
    if (id == IDC_PROGRAM_LIST) {
        switch (notification.code) {
        case ui::code::LIST_ITEM_CHANGED:
            OnListItemChanged(notification);
            result = 0;
            return true;
        case ui::code::LIST_CLICK:
            // The click handler does nothing, and result is left as it was.
            OnListClick();
            return true;
        case ui::code::LIST_DOUBLE_CLICK:
            OnListDblClk(notification);
            result = 0;
            return true;
        default:
            break;
        }
    }
    // All other notifications, tool tips included, go to the base.
    return CToolTipDialog::OnNotify(id, notification, result);
}

void CMainDialog::OnTimer(int) { onPollTimer(); }

int CMainDialog::OnDeviceChange(uint32_t eventType) { return refreshDeviceOnEvent(eventType); }

bool CMainDialog::OnSysCommand(uint32_t command) {
    // The low four bits of a system command are masked off before the id is compared.
    if ((command & 0xFFF0u) != IDM_ABOUTBOX) return false;
    CAboutBox about;
    about.DoModal();
    return true;
}

bool CMainDialog::OnPaint() {
    // Draws the icon only while minimised; returning false otherwise leaves painting to the
    // default.
    if (!peer().isMinimized()) return false;
    peer().drawIconCentred(IDR_MAINFRAME);
    return true;
}

// Releases the notifications, the timer and the link while this object is still whole.
void CMainDialog::OnDestroy() { stopMonitor(); }

void CMainDialog::showDevicePresent(bool present) {
    // Presence is recorded even during a transfer, so setTransferRunning(false) can apply it to
    // the buttons afterwards.
    m_devicePresent = present;
    if (m_transferRunning) return;
    m_saveToTicora.enable(present);
    m_loadFromTicora.enable(present);
}

void CMainDialog::setTransferRunning(bool running) {
    m_transferRunning = running;
    // Each locked control is disabled or enabled together.
    for (const int id : LOCKED_DURING_TRANSFER) peer().enable(id, !running);
    if (running) return;
    m_saveToTicora.enable(m_devicePresent);
    m_loadFromTicora.enable(m_devicePresent);
    // Called only after m_transferRunning is false, since enableRowCommands refuses to enable
    // while a transfer runs.
    enableRowCommands(m_selectedRow >= 0);
}

void CMainDialog::reportTransfer(TransferDirection direction, TransferState state) {
    const TransferReport report = transferReport(direction, state);
    messageBox(report.text, report.caption);
    m_statusLine.setText(report.status);
}

// The host lives only inside the braces, so the progress window is gone before the report.
// m_transfer points to it only while it lives, so OnOK and OnCancel can cancel through it. An
// empty state gives no report.
void CMainDialog::OnSaveToTicora() {
    setTransferRunning(true);
    std::optional<TransferState> state;
    {
        ProgressWindowHost host(*this, m_transferSleep);
        m_transfer = &host;
        state = downloadConfiguration(m_configuration, host);
        m_transfer = nullptr;
    }
    if (state) reportTransfer(TransferDirection::Download, *state);
    setTransferRunning(false);
    m_programList.setFocus();
    // Runs last, once the controls are unlocked, so a close asked for during the transfer goes
    // through the usual save question.
    closeIfAsked();
}

void CMainDialog::OnLoadFromTicora() {
    // Reading from the device replaces the tables, so unsaved changes are offered for saving
    // first.
    if (m_configuration.tablesChanged) {
        const int answer =
            messageBox(SAVE_BEFORE_UPLOAD_TEXT, SAVE_CHANGES_CAPTION, ui::MessageButtons::YesNoCancel);
        // Changes that could not be written are not emptied away either.
        if (answer == ui::ANSWER_CANCEL || (answer == ui::ANSWER_YES && !saveTo(comboFile()))) {
            m_statusLine.setText(UPLOAD_CANCELLED_TEXT);
            m_programList.setFocus();
            return;
        }
    }
    setTransferRunning(true);
    TransferState state;
    {
        ProgressWindowHost host(*this, m_transferSleep);
        m_transfer = &host;
        state = uploadConfiguration(m_configuration, host);
        m_transfer = nullptr;
    }
    // Reported whatever the outcome, unlike a download, whose state may be empty.
    reportTransfer(TransferDirection::Upload, state);
    // Whatever the outcome, the list shows what the tables now hold.
    m_listedCount = 0;
    m_selectedRow = -1;
    fillList();
    setTransferRunning(false);
    m_programList.setFocus();
    closeIfAsked();
}

// Each identity found is written into m_identityLine; the count returned also becomes the answer
// to a device event.
int CMainDialog::enumerateDevices() { return enumerateDeviceIdentities(showIdentity, &m_identityLine); }

void CMainDialog::startMonitor() {
    // The order is register, enumerate once, then poll; stopMonitor undoes these steps.
    m_deviceNotification = registerDeviceNotifications(peer().nativeHandle());
    enumerateDevices();
    setTimer(DEVICE_POLL_TIMER_ID, DEVICE_POLL_INTERVAL_MS);
}

// While the link is open, each tick drains received data; otherwise each tick tries to reopen it,
// and only a successful reopen marks the device ready and enables the transfer buttons.
void CMainDialog::onPollTimer() {
    if (deviceLinkOpen()) {
        drainReceivedData();
        return;
    }
    if (reopenDeviceLink()) {
        m_statusLine.setText(DEVICE_READY_TEXT);
        showDevicePresent(true);
    }
}

int CMainDialog::refreshDeviceOnEvent(uint32_t eventType) {
    switch (eventType) {
    // Removal disables the transfer buttons at once; arrival only re-enumerates, and the buttons
    // wait for the poll timer to reopen the link.
    case ui::DEVICE_REMOVE_COMPLETE:
        m_statusLine.setText(DEVICE_NOT_CONNECTED_TEXT);
        showDevicePresent(false);
        return enumerateDevices();
    case ui::DEVICE_ARRIVAL:
    case ui::DEVICE_CONFIG_CHANGED:
        return enumerateDevices();
    default:
        // Other events are answered with 1 and change nothing.
        return 1;
    }
}

void CMainDialog::stopMonitor() {
    unregisterDeviceNotifications(m_deviceNotification);
    // The handle is cleared after unregistering so it is not used again.
    m_deviceNotification = nullptr;
    killTimer(DEVICE_POLL_TIMER_ID);
    closeDeviceLink();
}
