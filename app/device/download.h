// "Save To Ticora": both tables to the timer, Count Up first, then the
// finish exchange.
#pragma once

#include <optional>

#include "device/transfer_host.h"
#include "device/transfer_protocol.h"
#include "model/timer_configuration.h"

// Sends slots 0 .. count-1 of one table, two programs a message, with its
// own progress window. TableDone, TimedOut, NotConnected, Aborted or
// SequenceError. The table must be compact.
TransferState downloadTable(const TimerConfiguration& config, TableKind kind, TransferHost& host);

// Compacts both tables first, so that every program is among the slots
// sent. Nothing when both tables are empty (nothing is sent); otherwise the
// state that ended the download. The programs themselves are not changed.
std::optional<TransferState> downloadConfiguration(TimerConfiguration& config, TransferHost& host);
