/*
 * Checks how each write export lays out a 65-byte output report on a simulated device, where byte
 * 0 is always 0 and the payload starts at byte 1. Each test first sends a 64-byte all-0xAA
 * message, then the case's write, and compares the second recorded report with the case's prefix
 * padded with 0xAA. This shows how far a write fills the report and that it leaves the earlier
 * payload's tail in place. A separate test covers null data with a nonzero length.
 */
#include <functional>

#include "counting_bytes.h"
#include "sim_fixture.h"

namespace keyhive::test {
namespace {

// Each case writes after a report whose payload is all 0xAA, so bytes that
// a write does not fill must still read 0xAA.
struct FramingCase {
    const char* name;
    std::function<int()> write;
    std::vector<uint8_t> expectedPrefix;  // report bytes from byte 0; the rest must be 0xAA
};

class OutputFramingTest : public SimBusTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(OutputFramingTest, FramesThePayloadAndKeepsTheTail) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    const std::vector<uint8_t> filler(64, 0xAA);
    ASSERT_EQ(usbWriteMsg(filler.data(), 64), 1);

    ASSERT_EQ(GetParam().write(), 1);

    const auto reports = device->outputReports();
    ASSERT_EQ(reports.size(), 2u);
    // Index 0 is the filler report, so the case's own write is always the second report.
    const auto& report = reports[1];
    std::vector<uint8_t> expected = GetParam().expectedPrefix;
    // 65 is byte 0 plus the 64 payload bytes. For ShortMessageKeepsTail, {0,1,2,3} grows to bytes
    // 4..64 all 0xAA.
    expected.resize(65, 0xAA);
    EXPECT_EQ(std::vector<uint8_t>(report.begin(), report.end()), expected);
}

// Takes head by value so each case can build its prefix in one expression without changing its
// arguments.
std::vector<uint8_t> concat(std::vector<uint8_t> head, const std::vector<uint8_t>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The caps follow from where the payload starts. A message starts at byte 1, so it gets 64 bytes.
// A command starts at byte 2, so it gets 63. Data adds command 0x7F and a count byte, so it starts
// at byte 3 and gets 62: with 70 bytes the count reads 62, not 70.
const FramingCase framingCases[] = {
    {"MessageCappedAt64", [] { auto d = counting(100, 1); return usbWriteMsg(d.data(), 100); },
     concat({0}, counting(64, 1))},
    {"ShortMessageKeepsTail", [] { const uint8_t d[] = {1, 2, 3}; return usbWriteMsg(d, 3); }, {0, 1, 2, 3}},
    {"EmptyMessageResendsPayload", [] { return usbWriteMsg(nullptr, 0); }, {0}},
    {"DataCountedAndCappedAt62", [] { auto d = counting(70, 1); return usbWriteCmd(0x7F, d.data(), 70); },
     concat({0, 0x7F, 62}, counting(62, 1))},
    {"WriteDataIsCommand7F", [] { const uint8_t d[] = {9, 8, 7}; return usbWriteData(d, 3); },
     {0, 0x7F, 3, 9, 8, 7}},
    {"EmptyDataHasCountZero", [] { return usbWriteData(nullptr, 0); }, {0, 0x7F, 0}},
    {"CommandWithoutPayload", [] { return usbWriteCmd(0x8F, nullptr, 0); }, {0, 0x8F}},
    {"CommandPayloadFromByte2", [] { const uint8_t d[] = {1, 2, 3, 4}; return usbWriteCmd(0x91, d, 4); },
     {0, 0x91, 1, 2, 3, 4}},
    {"CommandCappedAt63", [] { auto d = counting(100, 1); return usbWriteCmd(0x90, d.data(), 100); },
     concat({0, 0x90}, counting(63, 1))},
};

INSTANTIATE_TEST_SUITE_P(Writes, OutputFramingTest, ::testing::ValuesIn(framingCases),
                         [](const ::testing::TestParamInfo<FramingCase>& info) { return info.param.name; });

// Null data with a nonzero length fails with 0 and records no report. The session stays connected
// afterward.
TEST_F(SimBusTest, NullDataWithALengthSendsNothing) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1000);
    ASSERT_EQ(usbOpen(), 1);
    EXPECT_EQ(usbWriteMsg(nullptr, 4), 0);
    EXPECT_EQ(usbWriteCmd(0x90, nullptr, 4), 0);
    EXPECT_EQ(device->outputReportCount(), 0u);
    EXPECT_EQ(usbIsConnected(), 1);
}

}  // namespace
}  // namespace keyhive::test
