/*
 * Runs the closing handshake: each pass checks the link, sends MSG_FINISH when due, sleeps, and
 * reads the feature report. The loop ends on a MSG_FINISH echo, on the retry limit or on a lost
 * link.
 */
#include "device/finish_exchange.h"

#include "device/transfer_link.h"
#include "device/transfer_messages.h"
#include "device/transfer_pass.h"

TransferState finishTransfer(TransferHost& host, UnknownFinishAnswer unknown) {
    TransferState state = TransferState::SendFinish;
    int retries = 0;
    for (;;) {
        if (!transferLinkOpen()) return TransferState::NotConnected;
        // Only a first or busy pass sends; NoReply and SequenceError passes poll again.
        if (state == TransferState::SendFinish || state == TransferState::Busy) sendTransferMessage(finishMessage());
        host.sleep(TRANSFER_PASS_SLEEP_MS);
        TransferMessage reply{};
        if (readAnswer(reply, state, retries) &&
            !takeRepeatRequest(reply[0], TransferState::SendFinish, state, retries)) {
            if (reply[0] == MSG_FINISH) {
                state = TransferState::Complete;
            } else {
                state = unknown == UnknownFinishAnswer::SequenceError ? TransferState::SequenceError
                                                                      : TransferState::NoReply;
                ++retries;
            }
        }
        if (retries >= TRANSFER_RETRY_LIMIT) {
            state = TransferState::TimedOut;
            sendTransferMessage(abortMessage());
        }
        // SequenceError and NoReply keep looping until the retries run out; a lost link returns
        // without MSG_ABORT.
        if (state == TransferState::Complete || state == TransferState::TimedOut) return state;
        if (state == TransferState::Busy || state == TransferState::NoReply) host.sleep(TRANSFER_WAIT_SLEEP_MS);
    }
}
