// "Load From Ticora": both tables from the timer, Count Up first, then the
// finish exchange.
#pragma once

#include <cstdint>

#include "device/transfer_host.h"
#include "device/transfer_protocol.h"
#include "model/timer_configuration.h"

// Stores the programs of one reply to a request for slot `slot`: slot s
// (slot or slot+1) when s is below the device's count, below the table's
// 64 slots, and its block is not all zero. By position, not by counting
// non-zero first bytes: a name that begins with the symbol 0 has a zero
// first byte and is a program all the same.
void storeProgramPair(TimerConfiguration& config, TableKind kind, int slot, int deviceCount,
                      const TransferMessage& reply);

// Asks for one table two programs at a time, with its own progress window,
// and leaves it compact. TableDone, TimedOut, NotConnected, Aborted or
// SequenceError; a device that counts more than 64 programs ends the table
// as SequenceError once the 64 have arrived.
TransferState uploadTable(TimerConfiguration& config, TableKind kind, TransferHost& host);

// Empties both tables, then fills them from the device. The tables hold
// whatever had arrived when it ends, and count as changed in every case.
TransferState uploadConfiguration(TimerConfiguration& config, TransferHost& host);
