#include <algorithm>
#include <chrono>
#include <cstring>

#include "device_notification.h"

namespace keyhive {

namespace {

// While waiting for a message in flight, the waiter looks this often at
// messages sent to its own thread: the recipient may be one of its windows.
constexpr auto SENT_MESSAGE_SLICE = std::chrono::milliseconds(10);

class DeliveryTurn {
public:
    DeliveryTurn() { platform::beginDeliveryTurn(); }
    ~DeliveryTurn() { platform::endDeliveryTurn(); }
    DeliveryTurn(const DeliveryTurn&) = delete;
    DeliveryTurn& operator=(const DeliveryTurn&) = delete;
};

}  // namespace

KhDeviceBroadcast broadcastRecord(const KhGuid& deviceClass) {
    KhDeviceBroadcast record;
    std::memset(&record, 0, sizeof record);
    record.size = BROADCAST_RECORD_BYTES;
    record.deviceType = DBT_DEVTYP_DEVICEINTERFACE;
    record.classGuid = deviceClass;
    return record;
}
static_assert(sizeof(KhDeviceBroadcast) == BROADCAST_RECORD_BYTES, "broadcast record layout");

bool RecipientLink::deliver(uint32_t event, const KhDeviceBroadcast& record) {
    DeliveryTurn turn;
    const std::thread::id self = std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return false;
        senders_.push_back(self);
    }
    platform::sendDeviceChange(recipient_, event, record);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        senders_.erase(std::find(senders_.begin(), senders_.end(), self));
    }
    idle_.notify_all();
    return true;
}

bool RecipientLink::sending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !senders_.empty();
}

bool RecipientLink::close(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    closed_ = true;
    if (senders_.empty()) return true;
    // Closing from inside a message of this link: that message ends only
    // after the caller returns, and no other starts now.
    if (std::find(senders_.begin(), senders_.end(), std::this_thread::get_id()) != senders_.end()) return true;
    if (platform::handlingSentMessage(recipient_)) return true;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!senders_.empty()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        idle_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(SENT_MESSAGE_SLICE, deadline - now));
        if (senders_.empty()) break;
        lock.unlock();
        platform::handleSentMessages();
        lock.lock();
    }
    return true;
}

}  // namespace keyhive
