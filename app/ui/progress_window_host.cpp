/*
 * Drives a transfer's progress through a modeless window owned by m_owner. openProgress builds a
 * fresh window for each table, the set and step calls reach it only while it has a window, and
 * closeProgress destroys it. Cancellation is the window's flag, raised by its Cancel, by
 * pumpMessages or by cancelForClose and read by cancelled; m_closing keeps it raised after the
 * window is gone.
 */
#include "ui/progress_window_host.h"

#include "ui/framework/message_pump.h"

namespace {

const char* caption(TransferDirection direction) {
    return direction == TransferDirection::Download ? "Download Progress" : "Upload Progress";
}

}  // namespace

ProgressWindowHost::ProgressWindowHost(CDialog& owner, TransferSleep sleep)
    : m_owner(owner), m_sleep(std::move(sleep)) {}

ProgressWindowHost::~ProgressWindowHost() = default;

void ProgressWindowHost::openProgress(TransferDirection direction, int high, const std::string& text) {
    // Replacing m_progress destroys any window still open from an earlier table.
    m_progress = std::make_unique<CTransferProgressDlg>();
    m_progress->m_cancelled = false;
    m_progress->Create(&m_owner);
    // When Create made no window, m_progress stays set but the hasWindow checks skip every later
    // update.
    if (!m_progress->hasWindow()) return;
    m_progress->placeOver(m_owner, direction);
    m_progress->setCaption(caption(direction));
    m_progress->setRange(high);
    m_progress->setPosition(0);
    m_progress->setText(text);
}

void ProgressWindowHost::setProgressRange(int high) {
    if (m_progress && m_progress->hasWindow()) m_progress->setRange(high);
}

void ProgressWindowHost::setProgressPosition(int position) {
    if (m_progress && m_progress->hasWindow()) m_progress->setPosition(position);
}

void ProgressWindowHost::stepProgress(int delta) {
    if (m_progress && m_progress->hasWindow()) m_progress->step(delta);
}

void ProgressWindowHost::setProgressText(const std::string& text) {
    if (m_progress && m_progress->hasWindow()) m_progress->setText(text);
}

void ProgressWindowHost::closeProgress() { m_progress.reset(); }

void ProgressWindowHost::pumpMessages() {
    // A false result from the pump marks the transfer cancelled, as the window's Cancel would.
    if (!ui::pumpPendingMessages() && m_progress) m_progress->m_cancelled = true;
}

bool ProgressWindowHost::cancelled() const { return m_closing || (m_progress && m_progress->m_cancelled); }

void ProgressWindowHost::sleep(unsigned milliseconds) { m_sleep(milliseconds); }

void ProgressWindowHost::cancelForClose() {
    m_closing = true;
    if (m_progress) m_progress->m_cancelled = true;
}
