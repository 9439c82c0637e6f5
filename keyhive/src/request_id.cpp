// usbRequestID: the one command that waits for the device's answer. The
// reader thread stores the answer in idReply without taking the lock, so
// the wait can hold sessionLock throughout and no other command slips in
// between the request and its reply.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

#include "device_session.h"
#include "keyhive.h"

using namespace keyhive;

namespace {

constexpr uint8_t REQUEST_ID_COMMAND = 0x80;
constexpr auto ID_REPLY_LIMIT = std::chrono::milliseconds(1000);
constexpr auto ID_POLL_INTERVAL = std::chrono::milliseconds(1);

// Hands the caller the low byte in any case: after a time-out that is 0xFF,
// the low byte of the marker.
bool replyArrived(const DeviceSession& session, uint8_t* id) {
    const uint16_t reply = session.idReply.load();
    *id = static_cast<uint8_t>(reply & 0xFF);
    return reply <= 0xFF;
}

}  // namespace

extern "C" int KEYHIVE_CALL usbRequestID(uint8_t* id) {
    if (id == nullptr) return 0;
    std::lock_guard<std::recursive_mutex> lock(sessionLock());
    DeviceSession& session = deviceSession();
    if (!session.open.load()) return 0;
    session.idReply.store(ID_REPLY_PENDING);
    if (usbWriteCmd(REQUEST_ID_COMMAND, nullptr, 0) == 0) return 0;

    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::this_thread::sleep_for(ID_POLL_INTERVAL);
        if (replyArrived(session, id)) return 1;
        // A device that is gone will not answer; no need to sit out the second.
        if (!session.open.load()) return 0;
        if (std::chrono::steady_clock::now() - start >= ID_REPLY_LIMIT) return 0;
    }
}
