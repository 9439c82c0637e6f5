// The dialog base: one window built from a layout, whose messages arrive at
// the virtual handlers below. Run it modally with DoModal or modelessly with
// Create; in both cases the peer exists from OnInitDialog to OnDestroy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/framework/dialog_layout.h"
#include "ui/framework/dialog_peer.h"
#include "ui/framework/file_dialog.h"
#include "ui/framework/message_box.h"
#include "ui/framework/notification.h"
#include "ui/framework/window_styles.h"

class CDialog {
public:
    explicit CDialog(const ui::DialogLayout& layout, CDialog* parent = nullptr);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    int DoModal();
    bool Create(CDialog* parent = nullptr);
    void DestroyWindow();
    void EndDialog(int result);

    bool hasWindow() const { return peer_ != nullptr; }
    ui::DialogPeer& peer() const { return *peer_; }
    const ui::DialogLayout& layout() const { return layout_; }
    CDialog* parent() const { return parent_; }
    void setParent(CDialog* parent) { parent_ = parent; }

    // ---- handlers
    // The window exists and its controls too; OnInitDialog follows.
    virtual void PreSubclassWindow() {}
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(ui::CONTROL_OK); }
    virtual void OnCancel() { EndDialog(ui::CONTROL_CANCEL); }
    // True when handled.
    virtual bool OnCommand(int /*id*/, int /*code*/) { return false; }
    virtual bool OnNotify(int /*id*/, const ui::Notification& /*notification*/, intptr_t& /*result*/) {
        return false;
    }
    virtual void OnTimer(int /*timerId*/) {}
    // The answer given to the system.
    virtual int OnDeviceChange(uint32_t /*eventType*/) { return 1; }
    // False leaves the command to the default processing.
    virtual bool OnSysCommand(uint32_t /*command*/) { return false; }
    // False leaves the painting to the default processing.
    virtual bool OnPaint() { return false; }
    virtual void OnDestroy() {}

    // ---- services for the handlers
    int messageBox(const std::string& text, const std::string& caption,
                   ui::MessageButtons buttons = ui::MessageButtons::Ok);
    std::optional<std::string> fileDialog(const ui::FileDialogRequest& request);
    void setTimer(int timerId, unsigned intervalMs) { peer_->setTimer(timerId, intervalMs); }
    void killTimer(int timerId) { peer_->killTimer(timerId); }
    void CheckRadioButton(int firstId, int lastId, int checkId) { peer_->checkRadioButton(firstId, lastId, checkId); }

    // ---- the window's life as the backends report it; called by them only.
    // The window and its controls exist: the peer is attached, then
    // PreSubclassWindow and OnInitDialog run. OnInitDialog's answer: true
    // leaves the focus to the platform.
    bool windowCreated(ui::DialogPeer& peer);
    // The window is being destroyed, its controls still exist: OnDestroy.
    void windowDestroying() { OnDestroy(); }
    // The window is gone: the peer is detached.
    void windowGone() { peer_ = nullptr; }
    // A command from a control: a click of the OK or Cancel button goes to
    // OnOK or OnCancel, everything else to OnCommand. True when handled.
    bool controlCommand(int id, int code);

private:
    const ui::DialogLayout& layout_;
    CDialog* parent_;
    ui::DialogPeer* peer_ = nullptr;
};
