/*
 * Shares one pass's bookkeeping between the download, upload and finish loops, each step updating
 * the caller's state and retry count in place.
 */
#include "device/transfer_pass.h"

#include "device/transfer_link.h"
#include "device/transfer_messages.h"

bool readAnswer(TransferMessage& reply, TransferState& state, int& retries) {
    if (readTransferAnswer(reply)) return true;
    state = TransferState::NoReply;
    ++retries;
    return false;
}

// Returns true when the code was a repeat request, so the caller skips its own answer handling.
bool takeRepeatRequest(uint8_t code, TransferState resendState, TransferState& state, int& retries) {
    if (code == REPLY_RESEND) {
        state = resendState;
    } else if (code == REPLY_BUSY) {
        state = TransferState::Busy;
    } else {
        return false;
    }
    ++retries;
    return true;
}

void endTablePass(TransferHost& host, TransferState& state, int retries) {
    // Only a pass that reached the device counts retries, so the limit needs
    // no check of the link.
    if (retries >= TRANSFER_RETRY_LIMIT) {
        state = TransferState::TimedOut;
        sendTransferMessage(abortMessage());
    }
    host.pumpMessages();
    // Cancel wins over a timeout in the same pass, and MSG_ABORT then goes out a second time.
    if (host.cancelled()) {
        state = TransferState::Aborted;
        sendTransferMessage(abortMessage());
    }
}
