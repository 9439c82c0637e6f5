// The modeless window a transfer shows for one table: a bar, a line of text
// and a Cancel button that only raises a flag the transfer loop polls.
#pragma once

#include <string>

#include "device/transfer_direction.h"
#include "ui/framework/dialog.h"
#include "ui/framework/geometry.h"

constexpr int DOWNLOAD_PROGRESS_OFFSET = 114;
constexpr int UPLOAD_PROGRESS_OFFSET = 142;
constexpr int PROGRESS_VERTICAL_OFFSET = 135;

// Where the window goes for a main window with the given client area. The
// point is used as a screen position, as the window has always been placed.
ui::Point progressPlacement(ui::Size mainClient, TransferDirection direction);

class CTransferProgressDlg : public CDialog {
public:
    CTransferProgressDlg();
    ~CTransferProgressDlg() override;

    // Cancel, Escape and the close box all end here; the window stays until
    // the transfer destroys it.
    void OnCancel() override { m_cancelled = true; }

    void placeOver(CDialog& mainWindow, TransferDirection direction);
    void setRange(int high);
    void setPosition(int position);
    void step(int delta);
    void setText(const std::string& text);
    void setCaption(const std::string& caption);

    bool m_cancelled = false;
};
