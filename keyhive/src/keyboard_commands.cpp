// The keyboard's one-report commands: escape sequences sent as data, and
// device commands with their payload. The values they carry mean something
// to the device only; here they are placed, not checked.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "keyhive.h"

namespace {

// Each escape is sent through usbWriteData as plain data. It is ESCAPE, then '=', then the
// function code.
constexpr uint8_t ESCAPE = 0x1B;
constexpr uint8_t ESCAPE_FUNCTION = 0x3D;  // '='

// On and off are separate function codes, not a flag byte.
constexpr uint8_t SHIFT_LED_ON = 0x11;
constexpr uint8_t SHIFT_LED_OFF = 0x12;
constexpr uint8_t MODE_LED_ON = 0x13;
constexpr uint8_t MODE_LED_OFF = 0x14;
constexpr uint8_t ACTIVE_LED_ON = 0x15;
constexpr uint8_t ACTIVE_LED_OFF = 0x16;
constexpr uint8_t BELL = 0x17;
constexpr uint8_t ECHO = 0x1A;
constexpr uint8_t REPEAT_OFF = 0x31;
constexpr uint8_t REPEAT_ON = 0x32;
constexpr uint8_t BREAK_OFF = 0x33;
constexpr uint8_t BREAK_ON = 0x34;

// These go through usbWriteCmd, with the code as the command and the payload after it.
constexpr uint8_t SET_ID_COMMAND = 0x81;
constexpr uint8_t SET_LED_COMMAND = 0x8C;
constexpr uint8_t WRITE_STRING_COMMAND = 0x8D;
constexpr uint8_t WRITE_TEXT_COMMAND = 0x8E;
constexpr uint8_t CLEAR_DISPLAY_COMMAND = 0x8F;
constexpr uint8_t CLEAR_LINE_COMMAND = 0x90;
constexpr uint8_t SET_SCROLL_AREA_COMMAND = 0x91;
constexpr uint8_t SET_BACKGROUND_COLOR_COMMAND = 0x93;
constexpr uint8_t SET_BRIGHTNESS_COMMAND = 0x94;

// With their leading values these fill the 63 payload bytes of a command.
constexpr uint8_t STRING_CAP = 59;
// Three leading bytes plus 30 two-byte units make the 63 payload bytes.
constexpr uint8_t TEXT_CAP_UNITS = 30;

// Returns usbWriteData's result unchanged.
int escape(uint8_t function) {
    const uint8_t sequence[] = {ESCAPE, ESCAPE_FUNCTION, function};
    return usbWriteData(sequence, sizeof sequence);
}

}  // namespace

extern "C" {

int KEYHIVE_CALL usbShiftLedOn(void) { return escape(SHIFT_LED_ON); }
int KEYHIVE_CALL usbShiftLedOff(void) { return escape(SHIFT_LED_OFF); }
int KEYHIVE_CALL usbModeLedOn(void) { return escape(MODE_LED_ON); }
int KEYHIVE_CALL usbModeLedOff(void) { return escape(MODE_LED_OFF); }
int KEYHIVE_CALL usbActiveLedOn(void) { return escape(ACTIVE_LED_ON); }
int KEYHIVE_CALL usbActiveLedOff(void) { return escape(ACTIVE_LED_OFF); }
int KEYHIVE_CALL usbRepeatOn(void) { return escape(REPEAT_ON); }
int KEYHIVE_CALL usbRepeatOff(void) { return escape(REPEAT_OFF); }
int KEYHIVE_CALL usbBreakOn(void) { return escape(BREAK_ON); }
int KEYHIVE_CALL usbBreakOff(void) { return escape(BREAK_OFF); }
int KEYHIVE_CALL usbBell(void) { return escape(BELL); }

int KEYHIVE_CALL usbEcho(uint8_t value) {
    // The echoed value follows the function code as a fourth byte.
    const uint8_t sequence[] = {ESCAPE, ESCAPE_FUNCTION, ECHO, value};
    return usbWriteData(sequence, sizeof sequence);
}

int KEYHIVE_CALL usbSetID(uint8_t id) { return usbWriteCmd(SET_ID_COMMAND, &id, 1); }

int KEYHIVE_CALL usbSetLed(uint8_t a, uint8_t b) {
    // Both values are placed as given, in argument order.
    const uint8_t payload[] = {a, b};
    return usbWriteCmd(SET_LED_COMMAND, payload, sizeof payload);
}

int KEYHIVE_CALL usbWriteString(uint8_t p1, uint8_t p2, uint8_t p3, const char* text, uint8_t length) {
    // Longer text is cut, not refused. Length 80 sends the first 59 bytes with count 59, so the
    // count byte always matches what is sent.
    const uint8_t count = std::min(length, STRING_CAP);
    // Null text is accepted only when nothing would be copied.
    if (text == nullptr && count != 0) return 0;
    // The unlisted bytes are zeroed by the initializer, but only the 4 + count used bytes are
    // sent.
    uint8_t payload[4 + STRING_CAP] = {p1, p2, p3, count};
    if (count != 0) std::memcpy(payload + 4, text, count);
    return usbWriteCmd(WRITE_STRING_COMMAND, payload, 4u + count);
}

int KEYHIVE_CALL usbWriteText(uint8_t p1, uint8_t p2, const KhChar16* text, uint8_t length) {
    // Length counts 16-bit units, capped at 30. Length 40 sends 30 units, 60 bytes, for a 63-byte
    // payload.
    const uint8_t units = std::min(length, TEXT_CAP_UNITS);
    if (text == nullptr && units != 0) return 0;
    uint8_t payload[3 + 2 * TEXT_CAP_UNITS] = {p1, p2, units};
    // The units go as they lie in memory, which on the library's platforms
    // is low byte first.
    if (units != 0) std::memcpy(payload + 3, text, 2u * units);
    return usbWriteCmd(WRITE_TEXT_COMMAND, payload, 3u + 2u * units);
}

// Sent with no payload at all.
int KEYHIVE_CALL usbClearDisplay(void) { return usbWriteCmd(CLEAR_DISPLAY_COMMAND, nullptr, 0); }

// The single byte is passed by address as a one-byte payload.
int KEYHIVE_CALL usbClearLine(uint8_t line) { return usbWriteCmd(CLEAR_LINE_COMMAND, &line, 1); }

int KEYHIVE_CALL usbSetScrollArea(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    const uint8_t payload[] = {a, b, c, d};
    return usbWriteCmd(SET_SCROLL_AREA_COMMAND, payload, sizeof payload);
}

// The three colour values are placed in argument order.
int KEYHIVE_CALL usbSetBackgroundColor(uint8_t c1, uint8_t c2, uint8_t c3) {
    const uint8_t payload[] = {c1, c2, c3};
    return usbWriteCmd(SET_BACKGROUND_COLOR_COMMAND, payload, sizeof payload);
}

// The level is sent unchecked as a one-byte payload.
int KEYHIVE_CALL usbSetBrightness(uint8_t level) { return usbWriteCmd(SET_BRIGHTNESS_COMMAND, &level, 1); }

}  // extern "C"
