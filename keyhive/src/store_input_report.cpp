#include <algorithm>
#include <cstring>

#include "device_session.h"

namespace keyhive {

void storeInputReport(DeviceSession& session, uint32_t transferred) {
    uint8_t* report = session.inputReport;
    transferred = std::min(transferred, INPUT_REPORT_BYTES);
    // Shorter than report ID and kind byte: nothing to sort.
    if (transferred < 2) return;
    const uint8_t kind = report[1];

    if (kind <= DATA_COMMAND) {
        const uint32_t start = kind == DATA_COMMAND ? 3 : 2;
        if (transferred < start) return;
        const uint32_t declared = kind == DATA_COMMAND ? report[2] : kind;
        const uint32_t count = std::min(declared, transferred - start);
        if (count == 0) return;
        storeData(session.dataRing, report + start, count);
        // Also when nothing fitted: a reader may be asleep on a full ring.
        session.dataEvent.set();
        return;
    }
    if (kind == ID_REPLY_KIND) {
        if (transferred >= 3) session.idReply.store(report[2]);
        return;
    }
    // A short message must not carry the previous report's bytes along.
    if (transferred < INPUT_REPORT_BYTES) std::memset(report + transferred, 0, INPUT_REPORT_BYTES - transferred);
    storeMessage(session.messageRing, session.inputReport);
}

}  // namespace keyhive
