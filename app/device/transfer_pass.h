// The steps every pass of an exchange shares.
#pragma once

#include "device/transfer_host.h"
#include "device/transfer_protocol.h"

// The device's answer; a failed read counts as no answer yet and as a retry.
bool readAnswer(TransferMessage& reply, TransferState& state, int& retries);

// REPLY_RESEND sends the message again at once (`resendState`), REPLY_BUSY
// after a pause; both count as a retry. False for any other code.
bool takeRepeatRequest(uint8_t code, TransferState resendState, TransferState& state, int& retries);

// The end of a table pass: the retry limit, the message pump and the cancel
// flag, the last two ending the exchange with MSG_ABORT.
void endTablePass(TransferHost& host, TransferState& state, int retries);
