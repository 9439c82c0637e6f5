// The program's main window: the file list and its commands, the table list
// with its tabs, the device status lines and the transfer buttons.
#pragma once

#include <string>

#include "device/transfer_direction.h"
#include "device/transfer_protocol.h"
#include "model/timer_configuration.h"
#include "ui/framework/controls.h"
#include "ui/framework/dialog.h"
#include "ui/framework/font.h"
#include "ui/tool_tip_dialog.h"
#include "ui/progress_window_host.h"

constexpr ui::Colour LIST_BACKGROUND = ui::rgb(102, 171, 255);
constexpr int LIST_FONT_POINTS = 12;
inline constexpr const char* LIST_FONT_FACE = "Book Antiqua";
constexpr int COMBO_DROPPED_WIDTH = 300;
inline constexpr const char* ABOUT_MENU_TEXT = "About Ticora Config";

inline constexpr const char* DEVICE_READY_TEXT = "Device Ready";
inline constexpr const char* DEVICE_NOT_CONNECTED_TEXT = "Device not connected";

inline constexpr const char* SAVE_BEFORE_PICK_TEXT = "The configuration file has changed. \r\n Save changes before opening?";
inline constexpr const char* SAVE_BEFORE_OPEN_TEXT = "Save changes to current file before opening?";
inline constexpr const char* SAVE_BEFORE_QUIT_TEXT = "Save changes to current file before quitting?";
inline constexpr const char* SAVE_CHANGES_CAPTION = "Save Changes?";
inline constexpr const char* CONFIRM_CHANGE_CAPTION = "Confirm Change";
inline constexpr const char* SAVE_FAILED_CAPTION = "Save Failed";
inline constexpr const char* CONFIRM_DELETE_TEXT = "Are you sure you wish to delete this time program?";
inline constexpr const char* CONFIRM_DELETE_CAPTION = "Confirm Delete";
inline constexpr const char* TABLE_FULL_TEXT = "Time table is full, please delete an entry and try again.";
inline constexpr const char* TABLE_FULL_CAPTION = "Table Full";
inline constexpr const char* SAVE_TO_TICORA_TIP = "Download current table to Ticora";
inline constexpr const char* LOAD_FROM_TICORA_TIP = "Upload data from Ticora to current table";
constexpr int TOOL_TIP_MAX_WIDTH = 400;

class CMainDialog : public CToolTipDialog {
public:
    CMainDialog();
    ~CMainDialog() override;

    TimerConfiguration& configuration() { return m_configuration; }
    const std::string& currentFile() const { return m_currentFile; }
    int listedCount() const { return m_listedCount; }
    int selectedRow() const { return m_selectedRow; }
    void setSelectedRow(int row) { m_selectedRow = row; }
    TableKind currentKind() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;
    bool OnNotify(int id, const ui::Notification& notification, intptr_t& result) override;
    void OnTimer(int timerId) override;
    int OnDeviceChange(uint32_t eventType) override;
    bool OnSysCommand(uint32_t command) override;
    bool OnPaint() override;
    void OnDestroy() override;

    void fillList();
    // A new row goes in at the slot's place; a shown one is written over.
    enum class RowWrite { Insert, Rewrite };
    void showProgramRow(const TimeProgram& program, int row, RowWrite write, TableKind kind);

    void OnSelectConfiguration();
    void OnOpenConfiguration();
    void OnSaveConfiguration();
    void OnSaveConfigurationAs();
    void OnTabSelChange();

    // The table commands and the list's notifications.
    void OnListItemChanged(const ui::Notification& notification);
    void OnListClick() {}
    void OnListDblClk(const ui::Notification& notification);
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnMoveUp();
    void OnMoveDown();

    bool OnToolTipNeedText(int controlId, const ui::Notification& request) override;
    bool GetToolTipText(int controlId, std::string& text) override;
    // The transfers.
    void OnSaveToTicora();
    void OnLoadFromTicora();
    bool transferRunning() const { return m_transferRunning; }
    // Tests pace transfers without waiting out the protocol's sleeps.
    void setTransferSleep(TransferSleep sleep) { m_transferSleep = std::move(sleep); }

    // The device monitor.
    void startMonitor();
    void onPollTimer();
    // A device arrived, left or changed: the status line and the transfer
    // buttons follow; the answer given to the system.
    int refreshDeviceOnEvent(uint32_t eventType);
    void stopMonitor();

private:
    void fillConfigurationList();
    std::string comboFile() const;
    // False, after telling the user, when the file could not be written.
    bool saveTo(const std::string& path);
    void loadFrom(const std::string& path);
    void closeWith(int result);
    void showDevicePresent(bool present);
    // Sets m_transferRunning and the enabled state of every control that
    // could start another transfer or change the tables or the file under
    // one: while running all are disabled; afterwards the transfer buttons
    // follow the device, the row buttons the selected row, the rest are
    // enabled.
    void setTransferRunning(bool running);
    void reportTransfer(TransferDirection direction, TransferState state);
    // A close asked for during a transfer, carried out once it has ended.
    void closeIfAsked();
    int enumerateDevices();
    // Edit, Delete, Move Up and Move Down act on the selected row; never
    // enabled while a transfer runs.
    void enableRowCommands(bool enabled);
    int lastSelectedRow() const;
    // Runs the Edit Time dialog on a copy of the slot and stores it on OK.
    void editSlot(TableKind kind, int slot);

    TimerConfiguration m_configuration;

    CStatic m_identityLine;
    CStatic m_statusLine;
    CComboBox m_configurationFiles;
    CButton m_loadFromTicora;
    CButton m_saveToTicora;
    CTabCtrl m_tableTabs;
    CStatic m_tablePicture;
    CListCtrl m_programList;
    CButton m_editButton;
    CButton m_deleteButton;
    CButton m_moveUpButton;
    CButton m_moveDownButton;

    CFont m_listFont;
    CFont m_comboFont;

    std::string m_currentFile;
    int m_listedCount = 0;
    int m_selectedRow = -1;
    // The combo entry the tables belong to, to return to when a pick is
    // abandoned.
    int m_shownEntry = -1;
    void* m_deviceNotification = nullptr;

    bool m_devicePresent = false;
    bool m_transferRunning = false;
    ProgressWindowHost* m_transfer = nullptr;
    int m_closeResult = 0;  // the close asked for during a transfer, or 0
    TransferSleep m_transferSleep;
};
