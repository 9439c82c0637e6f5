// The transfers' only way to the timer: the library's open link, one message
// out, one answer in.
#pragma once

#include "device/transfer_protocol.h"

bool transferLinkOpen();

// The library's result is not looked at: a lost device shows in the next
// answer or the next check of the link.
void sendTransferMessage(const TransferMessage& message);

// The device's feature report; false when it could not be read.
bool readTransferAnswer(TransferMessage& answer);
