// The wire forms of the transfers: program blocks and the host's messages,
// byte for byte, and how a reply's programs land in the table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "device/program_block.h"
#include "device/transfer_messages.h"
#include "device/upload.h"
#include "model/table_operations.h"
#include "test_programs.h"

namespace {

TEST(ProgramBlockTest, NameManualFlagAndTimesLittleEndianBitForBit) {
    // The block is 16 bytes: five name bytes, then the last argument, 1, as the flag at byte 5,
    // then the five numbers as 16-bit little-endian pairs. 0x0102 gives 02 01, -2 gives FE FF, 300
    // gives 2C 01 and 5999 gives 6F 17.
    const TimeProgram p = program("5:00", 0x0102, -2, 300, 0, 5999, 1);
    const ProgramBlock expected = {0x85, 0x00, 0x00, 0x10, 0x10, 0x01, 0x02, 0x01,
                                   0xFE, 0xFF, 0x2C, 0x01, 0x00, 0x00, 0x6F, 0x17};
    EXPECT_EQ(encodeProgramBlock(p), expected);
}

TEST(ProgramBlockTest, DecodingShowsBlankPositionsAndCutsTheNameToSevenCharacters) {
    // Byte 5 holds 7, not a manual flag. The numbers 1 to 5 fill bytes 6 to 15, so startTime reads
    // the first pair and haltTime the fifth.
    const ProgramBlock threePositions = {0x85, 0x00, 0x00, 0x10, 0x10, 7, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0};
    const TimeProgram p = decodeProgramBlock(threePositions.data());
    EXPECT_EQ(nameOf(p), "5:00  ");
    EXPECT_EQ(p.manualName, 0);  // only exactly 1 counts as manual
    EXPECT_EQ(p.startTime, 1);
    EXPECT_EQ(p.haltTime, 5);

    // These five name bytes show as seven characters, the most a shown name keeps.
    const ProgramBlock colons = {0x81, 0x82, 0x83, 0x84, 0x85, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(nameOf(decodeProgramBlock(colons.data())), "1:2:3:4");
    EXPECT_EQ(decodeProgramBlock(colons.data()).manualName, 1);
}

TEST(TransferMessagesTest, ProgramMessageCarriesTheFlagInNumberAndCountAndZeroesTheRest) {
    TimerConfiguration config;
    config.tables[0][0] = program("1", 1, 2, 3, 4, 5);
    config.tables[0][1] = program("2", 1, 2, 3, 4, 5);
    config.tables[0][2] = program("3", 1, 2, 3, 4, 5);
    // Bytes 1 and 2 carry 0x80 for CountUp: 0x82 holds the number 2, and 0x83 the count 3 of
    // programs in the first table.
    const TransferMessage last = programMessage(config, TableKind::CountUp, 2, 1);
    EXPECT_EQ(last[0], 0x85);
    EXPECT_EQ(last[1], 0x82);
    EXPECT_EQ(last[2], 0x83);
    const ProgramBlock third = encodeProgramBlock(config.tables[0][2]);
    // The 16-byte block fills bytes 3 to 18, and every byte from 19 on is zero.
    EXPECT_TRUE(std::equal(third.begin(), third.end(), last.begin() + 3));
    EXPECT_TRUE(std::all_of(last.begin() + 19, last.end(), [](uint8_t b) { return b == 0; }));

    const TransferMessage empty = programMessage(config, TableKind::CountDown, 0, 1);
    EXPECT_EQ(empty[1], 0x00);
    EXPECT_EQ(empty[2], 0x00);
    EXPECT_EQ(empty[3], 0x10);  // the empty slot's blank name
}

TEST(TransferMessagesTest, RequestFinishAndAbort) {
    TransferMessage request{};
    request[0] = 0x86;
    request[1] = 0x84;
    // Byte 1 holds the count 4, with 0x80 added for CountUp; every byte after byte 1 is zero.
    EXPECT_EQ(requestMessage(TableKind::CountUp, 4), request);
    request[1] = 0x04;
    EXPECT_EQ(requestMessage(TableKind::CountDown, 4), request);
    TransferMessage finish{};
    finish[0] = 0x82;
    EXPECT_EQ(finishMessage(), finish);
    finish[0] = 0x87;
    EXPECT_EQ(abortMessage(), finish);
}

struct PairCase {
    const char* name;
    int slot;
    int deviceCount;
    bool firstBlockZero;
    bool secondBlockZero;
    std::vector<int> stored;  // the slots that receive a program

    // Lets gtest print each case by its name.
    friend void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }
};

class StoreProgramPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(StoreProgramPairTest, StoresEachProgramAtItsPosition) {
    const PairCase& c = GetParam();
    // Names beginning with the symbol 0 give a zero first byte.
    const TimeProgram first = program("0", 1, 2, 3, 4, 5);
    const TimeProgram second = program("07", 6, 7, 8, 9, 10);
    TransferMessage reply{};
    reply[0] = 0x86;
    if (!c.firstBlockZero) {
        const ProgramBlock b = encodeProgramBlock(first);
        std::copy(b.begin(), b.end(), reply.begin() + 3);
    }
    if (!c.secondBlockZero) {
        const ProgramBlock b = encodeProgramBlock(second);
        std::copy(b.begin(), b.end(), reply.begin() + 19);
    }
    TimerConfiguration config;

    // The reply's blocks at bytes 3 and 19 go to slot and slot + 1 of the CountDown table, which
    // the loop below reads as tables[1].
    storeProgramPair(config, TableKind::CountDown, c.slot, c.deviceCount, reply);

    std::vector<int> stored;
    for (int s = 0; s < TABLE_SLOTS; ++s)
        if (!isEmptySlot(config.tables[1][static_cast<size_t>(s)])) stored.push_back(s);
    EXPECT_EQ(stored, c.stored);
    // Checks that the first program landed whole, using a value it was built with.
    if (!c.stored.empty() && c.stored[0] == c.slot) {
        EXPECT_EQ(config.tables[1][static_cast<size_t>(c.slot)].stopTime, 3);
    }
}

// At slot 4 with count 5, the second block would go to slot 5, which is not below the device
// count. A zero block leaves its slot empty, and slot 63 is the table's last.
INSTANTIATE_TEST_SUITE_P(
    Positions, StoreProgramPairTest,
    ::testing::Values(PairCase{"BothWithZeroFirstBytes", 4, 10, false, false, {4, 5}},
                      PairCase{"OneLeftAtTheEndOfTheTable", 4, 5, false, true, {4}},
                      PairCase{"SecondBeyondTheDeviceCountIgnored", 4, 5, false, false, {4}},
                      PairCase{"AllZeroBlockSkipped", 4, 10, true, false, {5}},
                      PairCase{"NothingBeyondTheTable", 63, 70, false, false, {63}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
