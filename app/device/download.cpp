/*
 * Sends the two tables to the timer, Count Up then Count Down, and closes with the finish
 * exchange. Each table runs a loop of passes: check the link, sleep, send the current message when
 * due, read the feature-report answer, then let endTablePass apply the retry limit, pump messages
 * and honour cancel. `acknowledged` and `programs` carry the position from pass to pass, and
 * `state` decides whether the next pass resends or only polls.
 */
#include "device/download.h"

#include <cstdio>
#include <string>

#include "device/finish_exchange.h"
#include "device/table_names.h"
#include "device/transfer_link.h"
#include "device/transfer_messages.h"
#include "device/transfer_pass.h"
#include "model/table_operations.h"

namespace {

std::string progressText(TableKind kind, int acknowledged) {
    char text[64];
    std::snprintf(text, sizeof text, "Downloading %s program number: %d", tableWords(kind), acknowledged);
    return text;
}

void sendProgramMessage(const TimerConfiguration& config, TableKind kind, int slot, int programs) {
    sendTransferMessage(programMessage(config, kind, slot, programs));
}

// Two while more than one program remains, otherwise what is left: a count of 5 gives 2 at 0, 2 at
// 2, then 1 at 4.
int programsInNextMessage(int count, int acknowledged) {
    return count - acknowledged > 1 ? PROGRAMS_PER_MESSAGE : count - acknowledged;
}

}  // namespace

TransferState downloadTable(const TimerConfiguration& config, TableKind kind, TransferHost& host) {
    const int count = countPrograms(config, kind);
    int acknowledged = 0;
    int retries = 0;
    // An empty table still sends one message: the device learns its count.
    int programs = count >= 2 ? PROGRAMS_PER_MESSAGE : 1;
    TransferState state = TransferState::SendNext;
    // Count Up numbers come back with COUNT_UP_FLAG set, and the mask strips it, so 0x82 reads as
    // 2.
    const uint8_t echoMask = kind == TableKind::CountUp ? static_cast<uint8_t>(~COUNT_UP_FLAG) : 0xFF;

    host.openProgress(TransferDirection::Download, count, std::string());
    for (;;) {
        if (!transferLinkOpen()) {
            state = TransferState::NotConnected;
        } else {
            TransferMessage reply{};
            host.sleep(TRANSFER_PASS_SLEEP_MS);
            // A NoReply pass only polls the answer again, without resending.
            if (state == TransferState::SendNext || state == TransferState::Busy)
                sendProgramMessage(config, kind, acknowledged, programs);
            if (readAnswer(reply, state, retries) &&
                !takeRepeatRequest(reply[0], TransferState::SendNext, state, retries)) {
                const int echo = reply[1] & echoMask;
                switch (reply[0]) {
                case MSG_PROGRAM:
                    // The device echoes the slot the message started at; any other number ends the
                    // table without counting a retry.
                    if (echo != acknowledged) {
                        state = TransferState::SequenceError;
                        break;
                    }
                    host.stepProgress(programs);
                    acknowledged += programs;
                    retries = 0;
                    host.setProgressText(progressText(kind, acknowledged));
                    state = TransferState::SendNext;
                    programs = programsInNextMessage(count, acknowledged);
                    break;
                case REPLY_NOTHING_YET:
                    // With a number beside it the answer is ignored, and the
                    // message goes out again without counting a retry.
                    if (echo == 0) {
                        state = TransferState::NoReply;
                        ++retries;
                    }
                    break;
                default: state = TransferState::SequenceError; ++retries; break;
                }
            }
        }
        // A lost link still passes through here once, and the loop then ends on NotConnected
        // unless every program was already acknowledged.
        endTablePass(host, state, retries);
        // Checked after the cancel: the device has every program by now.
        if (acknowledged >= count) {
            // For an empty table this holds after the first pass, whatever the device answered.
            state = TransferState::TableDone;
            break;
        }
        if (endsTransfer(state)) break;
        // Busy and NoReply add the longer wait on top of the pass sleep, 80 ms in all for such a
        // pass.
        if (state == TransferState::Busy || state == TransferState::NoReply) host.sleep(TRANSFER_WAIT_SLEEP_MS);
    }
    host.closeProgress();
    return state;
}

std::optional<TransferState> downloadConfiguration(TimerConfiguration& config, TransferHost& host) {
    // Only the shown table is compacted when the list is filled; a file read
    // with gaps leaves the other one with holes.
    compact(config, TableKind::CountUp);
    compact(config, TableKind::CountDown);
    // Both tables empty: nothing is sent and no finish exchange runs.
    if (countPrograms(config, TableKind::CountUp) == 0 && countPrograms(config, TableKind::CountDown) == 0)
        return std::nullopt;
    for (const TableKind kind : {TableKind::CountUp, TableKind::CountDown}) {
        const TransferState state = downloadTable(config, kind, host);
        if (state != TransferState::TableDone) return state;
    }
    // An unknown finish answer counts here as a sequencing error.
    return finishTransfer(host, UnknownFinishAnswer::SequenceError);
}
