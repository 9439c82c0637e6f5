#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "constants.h"
#include "data_ring.h"
#include "event.h"
#include "message_ring.h"
#include "platform/platform.h"
#include "platform/library_thread.h"

namespace keyhive {

constexpr uint16_t ID_REPLY_PENDING = 0xFFFF;

// The library's one open device. Caller threads use it under sessionLock();
// the reader thread never takes the lock and touches only inputReport, the
// rings' write counts, idReply, the events and (after its last read) the
// channel's close.
struct DeviceSession {
    uint8_t inputReport[INPUT_REPORT_BYTES] = {};

    // Created by an open, destroyed only under the lock once the reader has
    // been joined, so the reader's reference to it stays valid.
    std::unique_ptr<platform::DeviceChannel> channel;
    // The session is open exactly while this is true; the reader clears it
    // when reading ends.
    std::atomic<bool> open{false};
    LibraryThread reader;

    EventGroup events;
    Event stopEvent{events, Event::Reset::Manual, false};
    Event dataEvent{events, Event::Reset::Auto, false};

    DataRing dataRing;
    MessageRing messageRing;
    std::atomic<uint16_t> idReply{0};
};

// The one report buffer every write goes through. Byte 0 is the report ID and
// stays 0; bytes a write does not fill keep the previous report's contents.
struct OutputReport {
    uint8_t report[OUTPUT_REPORT_BYTES] = {};
};

DeviceSession& deviceSession();
OutputReport& outputReport();
std::recursive_mutex& sessionLock();

// The steps below expect sessionLock() to be held.

// Opens `path` into the closed session and starts its reader. 1 or 0.
int openDevicePath(const char* path);

// Ends the session: stops and joins the reader, which closes the device.
void closeSession();

// Null when the previous write is still in flight after the hand-over time.
OutputReport* acquireOutputReport();

// Starts the write of the whole output report; a rejected write closes the
// session. 1 or 0.
int sendOutputReport();

// The reader's loop and the sorting of one input report.
void readerThread(DeviceSession& session);
void storeInputReport(DeviceSession& session, uint32_t transferred);

}  // namespace keyhive
