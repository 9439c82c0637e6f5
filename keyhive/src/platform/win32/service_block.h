#pragma once

#include "shared_device_identity.h"

namespace keyhive::platform::win32 {

// Copies the identity block that the device service publishes. False when no
// service runs or its block is shorter than the record.
bool readServiceBlock(SharedDeviceIdentity& identity);

}  // namespace keyhive::platform::win32
