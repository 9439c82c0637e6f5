#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "shared_device_identity.h"

namespace keyhive {

// The library's copy of the device service's identity, valid only during the
// hidEnum callback for SERVICE_DEVICE_HANDLE (vendor ID nonzero). Guarded, so
// that concurrent enumerations at worst see each other's copy, never a torn one.
void publishServiceIdentity(const SharedDeviceIdentity& identity);
void withdrawServiceIdentity();

// False when the copy describes no device.
bool serviceAttributes(platform::Attributes& attributes);

// The stored string 1 (manufacturer), 2 (product) or 3 (serial number), cut to
// the buffer and always terminated. False for another index, no device, or a
// buffer shorter than one UTF-16 unit.
bool serviceIndexedString(uint32_t index, KhChar16* buffer, uint32_t bufferBytes);

}  // namespace keyhive
