/*
 * Only the four failure states end the passes; TableDone and Complete are checked by the callers.
 */
#include "device/transfer_protocol.h"

bool endsTransfer(TransferState state) {
    switch (state) {
    case TransferState::TimedOut:
    case TransferState::NotConnected:
    case TransferState::Aborted:
    case TransferState::SequenceError:
        return true;
    default:
        return false;
    }
}
