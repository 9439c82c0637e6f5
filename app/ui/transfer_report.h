// How the main window tells the outcome of a transfer: one message box and
// one status-line text.
#pragma once

#include "device/transfer_direction.h"
#include "device/transfer_protocol.h"

struct TransferReport {
    const char* text;
    const char* caption;
    const char* status;
};

// For the states that end a transfer: Complete, TimedOut, NotConnected,
// Aborted, SequenceError.
TransferReport transferReport(TransferDirection direction, TransferState state);

inline constexpr const char* SAVE_BEFORE_UPLOAD_TEXT = "Save changes to current file before loading data from Ticora?";
inline constexpr const char* UPLOAD_CANCELLED_TEXT = "Upload Cancelled.";
