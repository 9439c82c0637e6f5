// Who the attached devices of our vendor are, as the main window shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "%s by %s -Ver %d": product, manufacturer, the low 16 bits of the version.
std::string formatDeviceIdentity(std::string_view product, std::string_view manufacturer, uint32_t version);

// Receives the identity text of each device of KEYHIVE_VENDOR_ID, in the
// order the library enumerates them (a device the service publishes last).
using IdentitySink = void (*)(void* context, const std::string& identity);

// Enumerates every HID device, then the service's; returns the
// enumeration's result.
int enumerateDeviceIdentities(IdentitySink sink, void* context);
