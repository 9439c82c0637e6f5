// What a transfer needs of the program around it, and nothing more: a
// progress window for one table at a time holding the cancel flag, the
// message pump that keeps the windows alive, and sleeping. The windows
// implement it; tests hand in their own.
#pragma once

#include <string>

#include "device/transfer_direction.h"

class TransferHost {
public:
    virtual ~TransferHost() = default;

    // Shows the progress window for one table with the bar at 0 of `high`
    // and the cancel flag cleared; closeProgress takes it down again.
    virtual void openProgress(TransferDirection direction, int high, const std::string& text) = 0;
    virtual void setProgressRange(int high) = 0;
    virtual void setProgressPosition(int position) = 0;
    virtual void stepProgress(int delta) = 0;
    virtual void setProgressText(const std::string& text) = 0;
    virtual void closeProgress() = 0;

    // Dispatches every waiting message. A quit message taken here raises the
    // cancel flag, and is posted again so the program still ends.
    virtual void pumpMessages() = 0;
    virtual bool cancelled() const = 0;

    virtual void sleep(unsigned milliseconds) = 0;
};
