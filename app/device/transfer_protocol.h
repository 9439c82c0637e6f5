// The timer's transfer protocol as the host speaks it: message codes, answer
// codes, the table flag, pacing and the states of a running transfer.
#pragma once

#include <array>
#include <cstdint>

constexpr int TRANSFER_MESSAGE_BYTES = 64;
using TransferMessage = std::array<uint8_t, TRANSFER_MESSAGE_BYTES>;

// Host to device.
constexpr uint8_t MSG_FINISH = 0x82;
constexpr uint8_t MSG_PROGRAM = 0x85;
constexpr uint8_t MSG_REQUEST = 0x86;
constexpr uint8_t MSG_ABORT = 0x87;

// Device to host, in byte 0 of the feature report; acknowledgements repeat
// the code of the message they answer.
constexpr uint8_t REPLY_NOTHING_YET = 0x00;
constexpr uint8_t REPLY_RESEND = 0x88;
constexpr uint8_t REPLY_BUSY = 0x89;

// Set in the number and count bytes of every message about the Count Up table.
constexpr uint8_t COUNT_UP_FLAG = 0x80;

// Unsuccessful polls in a row before a message is given up.
constexpr int TRANSFER_RETRY_LIMIT = 20;
// Before each send of a table (after it in the finish exchange and in an
// upload), and the extra wait after a busy or empty answer.
constexpr unsigned TRANSFER_PASS_SLEEP_MS = 10;
constexpr unsigned TRANSFER_WAIT_SLEEP_MS = 70;

// Where a message's program blocks lie: a program message carries up to two
// after its three header bytes; a reply to a request the same.
constexpr int FIRST_BLOCK_OFFSET = 3;
constexpr int PROGRAMS_PER_MESSAGE = 2;

enum class TransferState : uint8_t {
    Busy = 2,
    NoReply = 3,
    TimedOut = 5,
    NotConnected = 6,
    Aborted = 7,
    SequenceError = 9,
    SendNext = 12,
    TableDone = 13,
    SendFinish = 15,
    Complete = 16,
};

// A state that ends a table's passes (TableDone aside).
bool endsTransfer(TransferState state);
