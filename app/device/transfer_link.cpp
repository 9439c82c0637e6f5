/*
 * Messages go out at their full 64 bytes; answers come in as feature reports, and the length the
 * library returns is not looked at.
 */
#include "device/transfer_link.h"

#include <cstdint>

#include "keyhive.h"

bool transferLinkOpen() { return usbIsConnected() != 0; }

void sendTransferMessage(const TransferMessage& message) {
    usbWriteMsg(message.data(), static_cast<uint32_t>(message.size()));
}

bool readTransferAnswer(TransferMessage& answer) {
    uint32_t length = static_cast<uint32_t>(answer.size());
    return usbReadFeature(answer.data(), &length) != 0;
}
