#include <windows.h>

#include "platform/notification_delivery.h"

namespace keyhive::platform {

bool validRecipient(KhWindow recipient) { return recipient != nullptr; }

// Sent, not posted: the record lives on the sender's stack, and the window's
// handler runs on the window's own thread while the sender waits.
void sendDeviceChange(KhWindow recipient, uint32_t event, const KhDeviceBroadcast& record) {
    SendMessageW(recipient, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&record));
}

// The window's thread already handles one message at a time.
void beginDeliveryTurn() {}
void endDeliveryTurn() {}

bool recipientOnCallingThread(KhWindow recipient) {
    return GetWindowThreadProcessId(recipient, nullptr) == GetCurrentThreadId();
}

bool handlingSentMessage(KhWindow recipient) { return InSendMessage() && recipientOnCallingThread(recipient); }

bool sentMessageWaiting() { return (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0; }

void handleSentMessages() {
    // Peeking runs the handlers of messages sent to this thread's windows;
    // nothing posted is taken from the queue.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

}  // namespace keyhive::platform
