// The host's messages, each exactly TRANSFER_MESSAGE_BYTES long with every
// byte that carries nothing set to zero.
#pragma once

#include "device/transfer_protocol.h"
#include "model/timer_configuration.h"

// Number, count and one or two program blocks from slot `slot` on; the
// count is that of the table's programs, so the table must be compact.
TransferMessage programMessage(const TimerConfiguration& config, TableKind kind, int slot, int programs);

// Asks for the pair of programs from slot `slot` on.
TransferMessage requestMessage(TableKind kind, int slot);

TransferMessage finishMessage();
TransferMessage abortMessage();

// The number or count byte of a message about the table.
uint8_t flaggedNumber(TableKind kind, int value);
