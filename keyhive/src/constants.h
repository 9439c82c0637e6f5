#pragma once

#include <cstdint>

namespace keyhive {

constexpr uint16_t DEFAULT_PRODUCT_ID = 0x1000;

constexpr uint32_t INPUT_REPORT_BYTES = 9;
constexpr uint32_t OUTPUT_REPORT_BYTES = 65;
constexpr uint32_t FEATURE_REPORT_BYTES = 65;
constexpr uint32_t REPORT_PAYLOAD_BYTES = 64;

constexpr uint8_t DATA_COMMAND = 0x7F;
constexpr uint8_t ID_REPLY_KIND = 0x80;

constexpr uint32_t OUTPUT_HANDOVER_MS = 100;
constexpr uint32_t WAIT_FOREVER = 0xFFFFFFFFu;

// The device service's identity block, a UTF-16 name without namespace.
constexpr const char16_t SERVICE_BLOCK_NAME[] = u"032fe4c1-868a-2b1d-cdd2-42324c5c5c2e";

// Paths are compared byte for byte: this exact text selects message reads.
constexpr const char SERVICE_PIPE_PATH[] = "\\\\.\\pipe\\032fe4c1-868a-2b1d-cdd2-42324c5c5c2e-IO";

}  // namespace keyhive
