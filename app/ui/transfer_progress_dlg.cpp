/*
 * The progress window for one table is built from its layout and placed from the main window's
 * client size. It is driven through its peer by control id, and its destructor destroys the
 * window.
 */
#include "ui/transfer_progress_dlg.h"

#include "ui/layouts/transfer_progress_layout.h"
#include "ui/resources/resource_ids.h"

ui::Point progressPlacement(ui::Size mainClient, TransferDirection direction) {
    const int offset = direction == TransferDirection::Download ? DOWNLOAD_PROGRESS_OFFSET : UPLOAD_PROGRESS_OFFSET;
    // The point is the client centre moved left by the direction's offset and up by 135. For an
    // 800 x 600 client and a download, it is (400 - 114, 300 - 135) = (286, 165).
    return ui::Point{mainClient.cx / 2 - offset, mainClient.cy / 2 - PROGRESS_VERTICAL_OFFSET};
}

CTransferProgressDlg::CTransferProgressDlg() : CDialog(transferProgressLayout()) {}

CTransferProgressDlg::~CTransferProgressDlg() { DestroyWindow(); }

void CTransferProgressDlg::placeOver(CDialog& mainWindow, TransferDirection direction) {
    peer().moveTo(progressPlacement(mainWindow.peer().clientSize(), direction));
}

void CTransferProgressDlg::setRange(int high) { peer().progressSetRange(IDC_TRANSFER_PROGRESS_BAR, 0, high); }
void CTransferProgressDlg::setPosition(int position) {
    peer().progressSetPosition(IDC_TRANSFER_PROGRESS_BAR, position);
}
void CTransferProgressDlg::step(int delta) { peer().progressStep(IDC_TRANSFER_PROGRESS_BAR, delta); }
void CTransferProgressDlg::setText(const std::string& text) { peer().setText(IDC_TRANSFER_TEXT, text); }
void CTransferProgressDlg::setCaption(const std::string& caption) { peer().setCaption(caption); }
