// The exchange that closes a download or an upload: the host sends
// MSG_FINISH until the device acknowledges it. No progress window, no pump,
// no cancel.
#pragma once

#include "device/transfer_host.h"
#include "device/transfer_protocol.h"

// What an answer code the exchange does not know means. A download takes it
// as a sequencing error and polls again at once (so also an all-zero report);
// an upload takes it as no answer yet and waits before polling again.
enum class UnknownFinishAnswer { SequenceError, NoReply };

// Complete, TimedOut (after MSG_ABORT) or NotConnected.
TransferState finishTransfer(TransferHost& host, UnknownFinishAnswer unknown);
