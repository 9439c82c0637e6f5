#pragma once

// The platform's part of device-change messages: how one reaches a
// recipient, and what the sender may learn of the recipient's thread.

#include <cstdint>

#include "keyhive.h"

namespace keyhive {

namespace platform {

// How a message reaches a recipient on this build: SendMessageW with
// WM_DEVICECHANGE on Windows, the KhRecipient's callback natively.
bool validRecipient(KhWindow recipient);
void sendDeviceChange(KhWindow recipient, uint32_t event, const KhDeviceBroadcast& record);

// Held around each send. Natively it keeps the callbacks from overlapping
// (a recipient has no message queue that would); on Windows the window's
// own thread does that.
void beginDeliveryTurn();
void endDeliveryTurn();

// True when the calling thread is the recipient's and is handling a message
// sent from another thread right now.
bool handlingSentMessage(KhWindow recipient);

// True when the recipient's messages are handled on the calling thread.
bool recipientOnCallingThread(KhWindow recipient);

// True when a message sent by another thread waits in the calling thread's
// queue: its sender is past the system's own window code and only waits for
// the reply.
bool sentMessageWaiting();

// Handles the messages that other threads are sending to the calling
// thread's windows, if any, and returns.
void handleSentMessages();

}  // namespace platform

}  // namespace keyhive
