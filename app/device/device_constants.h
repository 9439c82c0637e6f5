// The device the program looks after and how often it looks. Its vendor is
// the library's KEYHIVE_VENDOR_ID (keyhive.h).
#pragma once

#include <cstdint>

constexpr int DEVICE_POLL_TIMER_ID = 1;
constexpr unsigned DEVICE_POLL_INTERVAL_MS = 100;
constexpr uint16_t TICORA_PRODUCT_ID = 0x1014;
