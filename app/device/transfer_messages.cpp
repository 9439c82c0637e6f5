/*
 * Builds the host's 64-byte messages from a zeroed array with the code in byte 0. Table messages
 * add a flagged number, and program messages also add a count and up to two encoded blocks from
 * byte 3.
 */
#include "device/transfer_messages.h"

#include <algorithm>

#include "device/program_block.h"
#include "model/table_operations.h"

namespace {

TransferMessage codeOnly(uint8_t code) {
    TransferMessage message{};
    message[0] = code;
    return message;
}

}  // namespace

// Keeps the low eight bits of value and sets COUNT_UP_FLAG for Count Up: slot 3 gives 0x83 there
// and 0x03 in Count Down.
uint8_t flaggedNumber(TableKind kind, int value) {
    const auto byte = static_cast<uint8_t>(value);
    return kind == TableKind::CountUp ? static_cast<uint8_t>(byte | COUNT_UP_FLAG) : byte;
}

TransferMessage programMessage(const TimerConfiguration& config, TableKind kind, int slot, int programs) {
    TransferMessage message = codeOnly(MSG_PROGRAM);
    message[1] = flaggedNumber(kind, slot);
    message[2] = flaggedNumber(kind, countPrograms(config, kind));
    const TimeTable& table = tableOf(config, kind);
    for (int i = 0; i < std::min(programs, PROGRAMS_PER_MESSAGE); ++i) {
        const int s = slot + i;
        // At the last slot only one block is copied; the second block's bytes stay zero.
        if (s >= TABLE_SLOTS) break;
        const ProgramBlock block = encodeProgramBlock(table[static_cast<size_t>(s)]);
        std::copy(block.begin(), block.end(), message.begin() + FIRST_BLOCK_OFFSET + i * PROGRAM_BLOCK_BYTES);
    }
    return message;
}

TransferMessage requestMessage(TableKind kind, int slot) {
    TransferMessage message = codeOnly(MSG_REQUEST);
    message[1] = flaggedNumber(kind, slot);
    return message;
}

TransferMessage finishMessage() { return codeOnly(MSG_FINISH); }
TransferMessage abortMessage() { return codeOnly(MSG_ABORT); }
