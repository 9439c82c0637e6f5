#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace keyhive::sim {

// How the simulated timer spoils answers. Each fault takes the place of the
// next `answers` answers the host reads once `afterMessage` messages have
// arrived (0: from the start); the answer it stands for stays due.
enum class TicoraFaultKind {
    Busy,             // 0x89
    Resend,           // 0x88
    NothingYet,       // an all-zero report
    ZeroWithNumber,   // 0x00 with a non-zero second byte
    ZeroWithFlag,     // 0x00 with only bit 7 of the second byte set
    WrongEcho,        // the due acknowledgement, echoing another number
    EchoFlagFlipped,  // the due acknowledgement with bit 7 of its echo flipped
    UnknownCode,      // a code the protocol does not have
    Silence,          // the feature request fails
};

struct TicoraFault {
    TicoraFaultKind kind;
    size_t afterMessage = 0;
    int answers = 1;
};

struct TicoraFaultPlan {
    std::vector<TicoraFault> faults;
    // The device leaves the bus right after it received this many messages.
    std::optional<size_t> unplugAfterMessage;
    // The number of programs the device claims for a table (index 0 Count
    // Up, 1 Count Down) in its replies, whatever it holds.
    std::optional<int> claimedCount[2];
};

}  // namespace keyhive::sim
