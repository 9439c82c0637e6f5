#include <mutex>

#include "platform/notification_delivery.h"

namespace keyhive::platform {

namespace {

// Recursive: a callback that plugs a simulated device is sent that message
// on its own thread, inside the one it is handling.
std::recursive_mutex& deliveryTurn() {
    static std::recursive_mutex turn;
    return turn;
}

}  // namespace

bool validRecipient(KhWindow recipient) { return recipient != nullptr && recipient->deliver != nullptr; }

void sendDeviceChange(KhWindow recipient, uint32_t event, const KhDeviceBroadcast& record) {
    recipient->deliver(recipient->context, event, &record);
}

void beginDeliveryTurn() { deliveryTurn().lock(); }
void endDeliveryTurn() { deliveryTurn().unlock(); }

// A callback runs on whichever thread sends, which RecipientLink recognises
// on its own.
bool recipientOnCallingThread(KhWindow) { return false; }
bool handlingSentMessage(KhWindow) { return false; }
bool sentMessageWaiting() { return false; }
void handleSentMessages() {}

}  // namespace keyhive::platform
