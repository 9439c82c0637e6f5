// The 16-byte wire form of one time program, as the timer stores it.
#pragma once

#include <array>
#include <cstdint>

#include "model/time_program.h"

constexpr int PROGRAM_BLOCK_BYTES = 16;
using ProgramBlock = std::array<uint8_t, PROGRAM_BLOCK_BYTES>;

// Name in display form, the manual-name byte, then the five times as
// little-endian 16-bit values, bit for bit.
ProgramBlock encodeProgramBlock(const TimeProgram& program);

// The name comes back as the display shows it (blank positions as blanks),
// cut to the record's seven characters.
TimeProgram decodeProgramBlock(const uint8_t* block);

bool isZeroBlock(const uint8_t* block);
