/*
 * Connects a CDialog to the window a backend builds from its layout. DoModal and Create pass the
 * parent's peer as owner only while the parent has a window; otherwise they pass none. The backend
 * reports back through windowCreated, windowDestroying and windowGone, which attach the peer, run
 * the handlers and detach it. Close requests and the destructor reach the window only while a peer
 * is attached.
 */
#include "ui/framework/dialog.h"

#include "ui/framework/backend.h"

CDialog::CDialog(const ui::DialogLayout& layout, CDialog* parent) : layout_(layout), parent_(parent) {}

CDialog::~CDialog() {
    // A window still open when the dialog dies is destroyed here, so the backend does not keep
    // reporting to a freed dialog.
    if (peer_) peer_->destroy();
}

int CDialog::DoModal() {
    ui::DialogPeer* owner = parent_ && parent_->hasWindow() ? &parent_->peer() : nullptr;
    return ui::backend().runModal(*this, layout_, owner);
}

bool CDialog::Create(CDialog* parent) {
    // A null argument keeps the parent given to the constructor.
    if (parent) parent_ = parent;
    ui::DialogPeer* owner = parent_ && parent_->hasWindow() ? &parent_->peer() : nullptr;
    return ui::backend().createModeless(*this, layout_, owner);
}

void CDialog::DestroyWindow() {
    if (peer_) peer_->destroy();
}

void CDialog::EndDialog(int result) {
    if (peer_) peer_->endDialog(result);
}

bool CDialog::windowCreated(ui::DialogPeer& peer) {
    // The peer is attached before either handler runs, so both may use the controls.
    peer_ = &peer;
    PreSubclassWindow();
    return OnInitDialog();
}

bool CDialog::controlCommand(int id, int code) {
    // Only a click diverts OK and Cancel. Any other notification code from those ids still reaches
    // OnCommand.
    if (code == ui::code::BUTTON_CLICKED && id == ui::CONTROL_OK) {
        OnOK();
        return true;
    }
    if (code == ui::code::BUTTON_CLICKED && id == ui::CONTROL_CANCEL) {
        OnCancel();
        return true;
    }
    return OnCommand(id, code);
}

int CDialog::messageBox(const std::string& text, const std::string& caption, ui::MessageButtons buttons) {
    return ui::backend().messageBox(peer_, text, caption, buttons);
}

std::optional<std::string> CDialog::fileDialog(const ui::FileDialogRequest& request) {
    return ui::backend().fileDialog(peer_, request);
}
