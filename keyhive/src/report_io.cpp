/*
 * C entry points that write output reports to the open device session and read data, messages and
 * feature reports from it. Each call checks its arguments, takes the recursive session lock and
 * returns 0 when no session is open. Writes fill the acquired report and send it; reads drain the
 * session rings. Only usbReadKeys waits without the lock before reading through usbReadData.
 */
#include <algorithm>
#include <cstring>
#include <mutex>

#include "constants.h"
#include "device_session.h"
#include "keyhive.h"

using namespace keyhive;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Bytes handed out per message entry, counted after the report ID.
constexpr uint32_t MESSAGE_DELIVERY_BYTES = 8;

bool sessionOpen() { return deviceSession().open.load(); }

}  // namespace

extern "C" {

int KEYHIVE_CALL usbWriteMsg(const uint8_t* data, uint32_t length) {
    // A null buffer is accepted only with zero length, which sends the report with its payload
    // untouched.
    if (data == nullptr && length != 0) return 0;
    Guard lock(sessionLock());
    if (!sessionOpen()) return 0;
    OutputReport* output = acquireOutputReport();
    if (output == nullptr) return 0;
    // Bytes past the caller's keep what the previous report left.
    if (length != 0) std::memcpy(output->report + 1, data, std::min(length, REPORT_PAYLOAD_BYTES));
    return sendOutputReport();
}

int KEYHIVE_CALL usbWriteCmd(uint8_t command, const uint8_t* data, uint32_t length) {
    if (data == nullptr && length != 0) return 0;
    Guard lock(sessionLock());
    if (!sessionOpen()) return 0;
    OutputReport* output = acquireOutputReport();
    if (output == nullptr) return 0;
    const bool counted = command == DATA_COMMAND;
    // A data report gives up one more payload byte, for the count at index 2, so its data start at
    // index 3 rather than 2. Longer input is cut, not split.
    const uint32_t room = counted ? REPORT_PAYLOAD_BYTES - 2 : REPORT_PAYLOAD_BYTES - 1;
    const uint32_t count = std::min(length, room);
    output->report[1] = command;
    if (counted) output->report[2] = static_cast<uint8_t>(count);
    if (count != 0) std::memcpy(output->report + (counted ? 3 : 2), data, count);
    return sendOutputReport();
}

int KEYHIVE_CALL usbWriteData(const uint8_t* data, uint32_t length) { return usbWriteCmd(DATA_COMMAND, data, length); }

int KEYHIVE_CALL usbReadData(uint8_t* buffer, uint32_t* length) {
    // length is in-out: capacity on entry, bytes delivered on return.
    if (length == nullptr || (buffer == nullptr && *length != 0)) return 0;
    Guard lock(sessionLock());
    if (!sessionOpen()) return 0;
    DeviceSession& session = deviceSession();
    const uint32_t held = dataHeld(session.dataRing);
    uint32_t count = held;
    if (held > *length) {
        count = *length;
        // Data stay behind: the next usbReadKeys must not sleep on them.
        session.dataEvent.set();
    }
    takeData(session.dataRing, buffer, count);
    *length = count;
    return 1;
}

int KEYHIVE_CALL usbReadKeys(uint8_t* buffer, uint32_t* length, uint32_t timeoutMs) {
    if (!sessionOpen()) return 0;
    // A zero timeout turns into a plain non-blocking read.
    if (timeoutMs == 0) return usbReadData(buffer, length);
    if (length == nullptr) return 0;
    DeviceSession& session = deviceSession();
    // No lock while waiting, so writers on other threads go on.
    switch (Event::waitEither(session.stopEvent, session.dataEvent, timeoutMs)) {
        case 1: return usbReadData(buffer, length);
        case -1: *length = 0; return 1;
        default: return 0;  // the session is being closed
    }
}

int KEYHIVE_CALL usbReadMsg(uint8_t* buffer, uint32_t* length) {
    if (length == nullptr || (buffer == nullptr && *length != 0)) return 0;
    Guard lock(sessionLock());
    if (!sessionOpen()) return 0;
    MessageRing& ring = deviceSession().messageRing;
    const uint8_t* entry = oldestMessage(ring);
    if (entry == nullptr) {
        *length = 0;
        return 1;
    }
    // The report ID is not delivered; whatever does not fit is dropped with the entry.
    const uint32_t count = std::min(*length, MESSAGE_DELIVERY_BYTES);
    if (count != 0) std::memcpy(buffer, entry + 1, count);
    dropOldestMessage(ring);
    *length = count;
    return 1;
}

int KEYHIVE_CALL usbReadFeature(uint8_t* buffer, uint32_t* length) {
    if (length == nullptr || (buffer == nullptr && *length != 0)) return 0;
    Guard lock(sessionLock());
    if (!sessionOpen()) return 0;
    uint8_t feature[FEATURE_REPORT_BYTES] = {};
    if (!deviceSession().channel->getFeature(feature, FEATURE_REPORT_BYTES)) return 0;
    // length is rewritten only when clamped to the payload size. A smaller request keeps its value
    // and gets that many bytes after the report ID.
    uint32_t count = *length;
    if (count > REPORT_PAYLOAD_BYTES) {
        count = REPORT_PAYLOAD_BYTES;
        *length = count;
    }
    if (count != 0) std::memcpy(buffer, feature + 1, count);
    return 1;
}

}  // extern "C"
