// A transfer as the main window runs it: one progress window per table over
// the main window, the program's message pump, and a sleep that tests may
// replace.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "device/transfer_host.h"
#include "ui/transfer_progress_dlg.h"

using TransferSleep = std::function<void(unsigned milliseconds)>;

class ProgressWindowHost final : public TransferHost {
public:
    ProgressWindowHost(CDialog& owner, TransferSleep sleep);
    ~ProgressWindowHost() override;

    void openProgress(TransferDirection direction, int high, const std::string& text) override;
    void setProgressRange(int high) override;
    void setProgressPosition(int position) override;
    void stepProgress(int delta) override;
    void setProgressText(const std::string& text) override;
    void closeProgress() override;
    void pumpMessages() override;
    bool cancelled() const override;
    void sleep(unsigned milliseconds) override;

    // As the progress window's Cancel, but for the rest of the transfer: the
    // main window is being closed.
    void cancelForClose();
    CTransferProgressDlg* progressWindow() const { return m_progress.get(); }

private:
    CDialog& m_owner;
    TransferSleep m_sleep;
    std::unique_ptr<CTransferProgressDlg> m_progress;
    bool m_closing = false;
};
