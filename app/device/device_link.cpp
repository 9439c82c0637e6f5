/*
 * Wraps the library's single USB link: a connected check, a reopen that closes first and then
 * opens the timer by its product ID, and a drain of input data until a read fails or returns
 * nothing.
 */
#include "device/device_link.h"

#include <cstdint>

#include "device/device_constants.h"
#include "keyhive.h"

bool deviceLinkOpen() { return usbIsConnected() != 0; }

bool reopenDeviceLink() {
    usbClose();
    usbOpenByID(TICORA_PRODUCT_ID);
    return usbIsConnected() != 0;
}

void drainReceivedData() {
    uint8_t discarded[8];
    uint32_t wanted = sizeof discarded;
    for (;;) {
        uint32_t count = wanted;
        if (!usbReadData(discarded, &count) || count == 0) return;
        wanted = count;
    }
}

void closeDeviceLink() { usbClose(); }
