// The device's own character set: 32 symbols per display position, and a
// colon that can be lit after a position.
#pragma once

#include <cstdint>

constexpr int DISPLAY_POSITIONS = 5;
constexpr uint8_t COLON_BIT = 0x80;
constexpr uint8_t BLANK_CODE = 0x10;
constexpr uint8_t DISPLAY_CODE_MASK = 0x7F;
constexpr int DISPLAY_CODES = 32;

// Symbol of each display code; codes 0x10 and 0x18 .. 0x1F show a blank.
extern const char displayCodeToChar[DISPLAY_CODES];

// Display code of each character 0 .. 127; characters the device cannot
// show (G .. Z, punctuation, control codes) give BLANK_CODE. The colon is
// never looked up: it lights COLON_BIT instead of taking a position.
extern const uint8_t charToDisplayCode[128];
