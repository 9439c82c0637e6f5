/*
 * Converts a time program to and from its 16-byte device block: the display-form name first, the
 * manual-name byte at offset 5, then five 16-bit times, little-endian, from offset 6, which fill
 * bytes 6 to 15.
 */
#include "device/program_block.h"

#include <algorithm>

#include "model/display_name.h"

namespace {

constexpr int MANUAL_NAME_OFFSET = 5;
constexpr int TIMES_OFFSET = 6;

// Index 0 to 4 selects the time; -2 is 0xFFFE and goes out as 0xFE, then 0xFF.
void putTime(ProgramBlock& block, int index, int16_t value) {
    const auto bits = static_cast<uint16_t>(value);
    block[static_cast<size_t>(TIMES_OFFSET + 2 * index)] = static_cast<uint8_t>(bits & 0xFF);
    block[static_cast<size_t>(TIMES_OFFSET + 2 * index + 1)] = static_cast<uint8_t>(bits >> 8);
}

int16_t takeTime(const uint8_t* block, int index) {
    // Reassembles the low and high byte and reads the 16 bits as signed, so 0xFE, 0xFF gives -2
    // again.
    const auto bits = static_cast<uint16_t>(block[TIMES_OFFSET + 2 * index] | (block[TIMES_OFFSET + 2 * index + 1] << 8));
    return static_cast<int16_t>(bits);
}

}  // namespace

ProgramBlock encodeProgramBlock(const TimeProgram& program) {
    ProgramBlock block{};
    const DisplayName name = encodeName(nameOf(program)).positions;
    std::copy(name.begin(), name.end(), block.begin());
    block[MANUAL_NAME_OFFSET] = static_cast<uint8_t>(program.manualName);
    putTime(block, 0, program.startTime);
    putTime(block, 1, program.sumUpTime);
    putTime(block, 2, program.stopTime);
    putTime(block, 3, program.blinkTime);
    putTime(block, 4, program.haltTime);
    return block;
}

TimeProgram decodeProgramBlock(const uint8_t* block) {
    DisplayName name{};
    std::copy(block, block + DISPLAY_POSITIONS, name.begin());
    TimeProgram program{};
    storeName(program, decodeName(name));
    // Any byte other than 1 reads as no manual name.
    program.manualName = block[MANUAL_NAME_OFFSET] == 1 ? 1 : 0;
    program.startTime = takeTime(block, 0);
    program.sumUpTime = takeTime(block, 1);
    program.stopTime = takeTime(block, 2);
    program.blinkTime = takeTime(block, 3);
    program.haltTime = takeTime(block, 4);
    return program;
}

bool isZeroBlock(const uint8_t* block) {
    return std::all_of(block, block + PROGRAM_BLOCK_BYTES, [](uint8_t b) { return b == 0; });
}
