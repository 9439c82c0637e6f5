/*
 * Fills the two tables from the timer, Count Up then Count Down, then runs the finish exchange.
 * Each table pass checks the link, sends a request for the current slot when due, sleeps, reads
 * the feature report, stores the returned pair through storeProgramPair, and moves `slot` on by
 * two until the device's count is reached. endTablePass applies the retry limit, the message pump
 * and cancel, and the table is compacted when its loop ends, whatever the result.
 */
#include "device/upload.h"

#include <cstdio>
#include <string>

#include "device/finish_exchange.h"
#include "device/program_block.h"
#include "device/table_names.h"
#include "device/transfer_link.h"
#include "device/transfer_messages.h"
#include "device/transfer_pass.h"
#include "model/table_operations.h"

namespace {

// The bar spans all TABLE_SLOTS slots until the first reply gives the device's count.
constexpr int UPLOAD_PROGRESS_HIGH = TABLE_SLOTS;

std::string progressText(TableKind kind, int slot) {
    char text[64];
    std::snprintf(text, sizeof text, "Uploading %s program number: %d", tableWords(kind), slot);
    return text;
}

void sendRequestMessage(TableKind kind, int slot) { sendTransferMessage(requestMessage(kind, slot)); }

// Shown before the first reply, so it names no table.
std::string firstProgressText() {
    char text[64];
    std::snprintf(text, sizeof text, "Uploading time program number: %d", 0);
    return text;
}

}  // namespace

void storeProgramPair(TimerConfiguration& config, TableKind kind, int slot, int deviceCount,
                      const TransferMessage& reply) {
    TimeTable& table = tableOf(config, kind);
    for (int i = 0; i < PROGRAMS_PER_MESSAGE; ++i) {
        const int s = slot + i;
        const uint8_t* block = reply.data() + FIRST_BLOCK_OFFSET + i * PROGRAM_BLOCK_BYTES;
        // With slot 4 and a device count of 5, slot 4 is stored and slot 5 is skipped.
        if (s < 0 || s >= deviceCount || s >= TABLE_SLOTS || isZeroBlock(block)) continue;
        table[static_cast<size_t>(s)] = decodeProgramBlock(block);
    }
}

TransferState uploadTable(TimerConfiguration& config, TableKind kind, TransferHost& host) {
    int slot = 0;
    int retries = 0;
    TransferState state = TransferState::SendNext;
    const uint8_t mask = kind == TableKind::CountUp ? static_cast<uint8_t>(~COUNT_UP_FLAG) : 0xFF;

    host.openProgress(TransferDirection::Upload, UPLOAD_PROGRESS_HIGH, firstProgressText());
    for (;;) {
        bool tableEnded = false;
        if (!transferLinkOpen()) {
            state = TransferState::NotConnected;
        } else {
            // Unlike the download, the request goes out before the pass sleep.
            if (state == TransferState::SendNext || state == TransferState::Busy)
                sendRequestMessage(kind, slot);
            host.sleep(TRANSFER_PASS_SLEEP_MS);
            TransferMessage reply{};
            if (readAnswer(reply, state, retries) &&
                !takeRepeatRequest(reply[0], TransferState::SendNext, state, retries)) {
                const int number = reply[1] & mask;
                const int deviceCount = reply[2] & mask;
                switch (reply[0]) {
                case MSG_REQUEST:
                    // Number and count both zero mean the device has no programs in this table.
                    if (number == 0 && deviceCount == 0) {
                        clearTable(config, kind);
                        tableEnded = true;
                        break;
                    }
                    if (number != slot) {
                        state = TransferState::SequenceError;
                        ++retries;
                        break;
                    }
                    storeProgramPair(config, kind, slot, deviceCount, reply);
                    state = TransferState::SendNext;
                    retries = 0;
                    // The bar's range follows the device count on each reply: a count of 5 at slot
                    // 4 gives range 4 and position 4.
                    host.setProgressRange(deviceCount - 1);
                    host.setProgressPosition(slot);
                    host.setProgressText(progressText(kind, slot));
                    // A count of 5 asks for slots 0, 2 and 4; at 4, 4 + 2 >= 5 ends the table.
                    if (slot + PROGRAMS_PER_MESSAGE >= deviceCount)
                        tableEnded = true;
                    else if (slot + PROGRAMS_PER_MESSAGE >= TABLE_SLOTS)
                        // The device counts more programs than a table holds:
                        // the 64 are kept, the rest is never asked for.
                        state = TransferState::SequenceError;
                    else
                        slot += PROGRAMS_PER_MESSAGE;
                    break;
                case REPLY_NOTHING_YET:
                    // The raw byte is tested here, so a Count Up flag alone also counts as a
                    // number, and the answer is ignored, leaving the state as it was.
                    if (reply[1] == 0) {
                        state = TransferState::NoReply;
                        ++retries;
                    }
                    break;
                default: state = TransferState::SequenceError; ++retries; break;
                }
            }
        }
        endTablePass(host, state, retries);
        if (tableEnded) {
            state = TransferState::TableDone;
            break;
        }
        if (endsTransfer(state)) break;
        if (state == TransferState::Busy || state == TransferState::NoReply) host.sleep(TRANSFER_WAIT_SLEEP_MS);
    }
    host.closeProgress();
    // A device block of all zeros inside its count leaves a hole otherwise.
    compact(config, kind);
    return state;
}

TransferState uploadConfiguration(TimerConfiguration& config, TransferHost& host) {
    clearTable(config, TableKind::CountDown);
    clearTable(config, TableKind::CountUp);
    // Marked changed before any request, so a failed upload also leaves the tables changed.
    config.tablesChanged = true;
    for (const TableKind kind : {TableKind::CountUp, TableKind::CountDown}) {
        const TransferState state = uploadTable(config, kind, host);
        if (state != TransferState::TableDone) return state;
    }
    // An unknown finish answer counts here as no answer yet.
    return finishTransfer(host, UnknownFinishAnswer::NoReply);
}
