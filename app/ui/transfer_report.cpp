/*
 * Maps a transfer's direction and end state to a message text, a message caption and a status-line
 * text.
 */
#include "ui/transfer_report.h"

namespace {

TransferReport downloadReport(TransferState state) {
    switch (state) {
    // All texts are string literals, so the returned pointers stay valid for the program's whole
    // run.
    case TransferState::Complete: return {"Download Complete!", "Download Complete", "Download Complete."};
    case TransferState::TimedOut: return {"Operation timed out", "Download Failed", "Download Failed."};
    case TransferState::Aborted: return {"User Aborted Download", "Download Failed", "Download Aborted."};
    // A sequencing error has its own caption, but its status line reports a plain failure.
    case TransferState::SequenceError: return {"Download Sequencing Error", "Sequence Error", "Download Failed."};
    // NotConnected, and any state not listed, falls to the USB error report.
    case TransferState::NotConnected:
    default: return {"USB Error", "Download Failed", "Download Failed."};
    }
}

TransferReport uploadReport(TransferState state) {
    switch (state) {
    case TransferState::Complete: return {"Upload Complete!", "Upload Complete", "Upload Complete."};
    case TransferState::TimedOut: return {"Operation timed out", "Upload Failed", "Upload Failed."};
    case TransferState::Aborted: return {"User Aborted Upload", "Upload Failed", "Upload Aborted."};
    case TransferState::SequenceError: return {"Upload Sequencing Error", "Sequence Error", "Upload Failed."};
    case TransferState::NotConnected:
    default: return {"USB Error", "Upload Failed", "Upload Failed."};
    }
}

}  // namespace

TransferReport transferReport(TransferDirection direction, TransferState state) {
    // Any direction other than Download is reported as an upload.
    return direction == TransferDirection::Download ? downloadReport(state) : uploadReport(state);
}
