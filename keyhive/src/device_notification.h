#pragma once

// Device-change messages to a registered recipient: the broadcast record
// that goes with them, and the link that sends them to one recipient.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "keyhive.h"
#include "platform/notification_delivery.h"

namespace keyhive {

constexpr uint32_t DEVICE_ARRIVAL = DBT_DEVICEARRIVAL;
constexpr uint32_t DEVICE_REMOVE_COMPLETE = DBT_DEVICEREMOVECOMPLETE;
constexpr uint32_t BROADCAST_RECORD_BYTES = 32;

// The HID device-interface class, for records made where the platform
// cannot be asked (no HID support): the recipient still learns the class.
constexpr KhGuid HID_INTERFACE_CLASS = {0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// The record for a device of class `deviceClass`, with an empty name.
KhDeviceBroadcast broadcastRecord(const KhGuid& deviceClass);

// Sends device-change messages to one recipient, one per call, and keeps the
// promise that none starts once close() has returned. Used by the service
// watcher and by the simulated bus's registrations.
class RecipientLink {
public:
    explicit RecipientLink(KhWindow recipient) : recipient_(recipient) {}
    RecipientLink(const RecipientLink&) = delete;
    RecipientLink& operator=(const RecipientLink&) = delete;

    KhWindow recipient() const { return recipient_; }

    // Sends one message and returns when the recipient has handled it. False,
    // with nothing sent, once the link is closed.
    bool deliver(uint32_t event, const KhDeviceBroadcast& record);

    // No message starts after this returns. A message in flight is waited
    // for, at most timeoutMs, while messages sent to the calling thread are
    // handled (the recipient may live on it); one that the calling thread is
    // handling itself cannot finish first and is not waited for. False when
    // a message was still in flight at the time-out.
    bool close(uint32_t timeoutMs);

    // True while a message is on its way or being handled.
    bool sending();

private:
    const KhWindow recipient_;
    std::mutex mutex_;
    std::condition_variable idle_;
    bool closed_ = false;
    std::vector<std::thread::id> senders_;  // threads inside deliver's send
};

}  // namespace keyhive
