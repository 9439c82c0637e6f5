/*
 * Checks that each single-report keyboard command writes exactly its own bytes into the output
 * report, and that it fails without a session. Every case runs after a report filled with 0xEE.
 * The expected report is the case's prefix padded with 0xEE to 65 bytes, so a command that writes
 * too few or too many bytes shows up. String and text cases test the 59-byte and 30-unit caps and
 * check that lengths count by their low byte. On Windows, wideSlots calls the exports through
 * 32-bit prototypes with garbage above the low byte.
 */
#include <functional>
#include <string>

#include "keyboard_fixture.h"

namespace keyhive::test {
namespace {

Bytes concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// 300 letters cycling from A to Z, longer than any cap tested.
const std::string kText = [] {
    std::string text;
    for (int i = 0; i < 300; ++i) text += static_cast<char>('A' + i % 26);
    return text;
}();

// Units whose two bytes differ, so their order in the report shows.
const std::u16string kUnits = [] {
    std::u16string units;
    for (int i = 0; i < 300; ++i) units += static_cast<char16_t>(0x4100 + i);
    return units;
}();

// Each unit is written low byte first, as usbWriteText must send it.
Bytes unitBytes(size_t count) {
    Bytes bytes;
    for (size_t i = 0; i < count; ++i) {
        bytes.push_back(static_cast<uint8_t>(kUnits[i] & 0xFF));
        bytes.push_back(static_cast<uint8_t>(kUnits[i] >> 8));
    }
    return bytes;
}

#if defined(_WIN32)
// Callers push every argument in a 4-byte slot, and an 8-bit argument counts
// by its low byte alone, whatever the rest of its slot holds. These calls go
// through prototypes with full 32-bit slots to put garbage above that byte.
template <class Wide, class Export>
Wide wideSlots(Export function) {
    // Casting through a plain function pointer type lets one export be called through another
    // prototype.
    return reinterpret_cast<Wide>(reinterpret_cast<void (*)()>(function));
}
#endif

struct CommandCase {
    const char* name;
    std::function<int()> send;
    Bytes expectedPrefix;  // report bytes from byte 0; the rest keeps the previous report's
};

// Commands sent as 0x7F carry a length byte and then their bytes. 0x8D strings are cut to 59
// bytes, and 0x8E text is cut to 30 two-byte units, 60 bytes in all.
const CommandCase commandCases[] = {
    {"ShiftLedOn", usbShiftLedOn, {0, 0x7F, 3, 0x1B, 0x3D, 0x11}},
    {"ShiftLedOff", usbShiftLedOff, {0, 0x7F, 3, 0x1B, 0x3D, 0x12}},
    {"ModeLedOn", usbModeLedOn, {0, 0x7F, 3, 0x1B, 0x3D, 0x13}},
    {"ModeLedOff", usbModeLedOff, {0, 0x7F, 3, 0x1B, 0x3D, 0x14}},
    {"ActiveLedOn", usbActiveLedOn, {0, 0x7F, 3, 0x1B, 0x3D, 0x15}},
    {"ActiveLedOff", usbActiveLedOff, {0, 0x7F, 3, 0x1B, 0x3D, 0x16}},
    {"Bell", usbBell, {0, 0x7F, 3, 0x1B, 0x3D, 0x17}},
    {"RepeatOff", usbRepeatOff, {0, 0x7F, 3, 0x1B, 0x3D, 0x31}},
    {"RepeatOn", usbRepeatOn, {0, 0x7F, 3, 0x1B, 0x3D, 0x32}},
    {"BreakOff", usbBreakOff, {0, 0x7F, 3, 0x1B, 0x3D, 0x33}},
    {"BreakOn", usbBreakOn, {0, 0x7F, 3, 0x1B, 0x3D, 0x34}},
    {"Echo", [] { return usbEcho(0x41); }, {0, 0x7F, 4, 0x1B, 0x3D, 0x1A, 0x41}},
    {"SetID", [] { return usbSetID(0x5C); }, {0, 0x81, 0x5C}},
    {"SetLed", [] { return usbSetLed(0x03, 0xF1); }, {0, 0x8C, 0x03, 0xF1}},
    {"ClearDisplay", usbClearDisplay, {0, 0x8F}},
    {"ClearLine", [] { return usbClearLine(7); }, {0, 0x90, 7}},
    {"SetScrollArea", [] { return usbSetScrollArea(1, 2, 3, 4); }, {0, 0x91, 1, 2, 3, 4}},
    {"SetBackgroundColor", [] { return usbSetBackgroundColor(0x10, 0x20, 0x30); }, {0, 0x93, 0x10, 0x20, 0x30}},
    {"SetBrightness", [] { return usbSetBrightness(0xC8); }, {0, 0x94, 0xC8}},
    {"WriteStringShort", [] { return usbWriteString(5, 6, 7, kText.data(), 3); },
     {0, 0x8D, 5, 6, 7, 3, 'A', 'B', 'C'}},
    {"WriteStringEmpty", [] { return usbWriteString(5, 6, 7, nullptr, 0); }, {0, 0x8D, 5, 6, 7, 0}},
    {"WriteStringAtCap", [] { return usbWriteString(1, 2, 3, kText.data(), 59); },
     concat({0, 0x8D, 1, 2, 3, 59}, Bytes(kText.begin(), kText.begin() + 59))},
    {"WriteStringCutTo59", [] { return usbWriteString(1, 2, 3, kText.data(), 80); },
     concat({0, 0x8D, 1, 2, 3, 59}, Bytes(kText.begin(), kText.begin() + 59))},
    // An 8-bit length: 300 arrives as 44, below the cap.
    {"WriteStringLengthWraps", [] { return usbWriteString(1, 2, 3, kText.data(), static_cast<uint8_t>(300)); },
     concat({0, 0x8D, 1, 2, 3, 44}, Bytes(kText.begin(), kText.begin() + 44))},
    {"WriteTextLowByteFirst", [] { return usbWriteText(8, 9, kUnits.data(), 2); },
     {0, 0x8E, 8, 9, 2, 0x00, 0x41, 0x01, 0x41}},
    {"WriteTextCutTo30", [] { return usbWriteText(8, 9, kUnits.data(), 40); },
     concat({0, 0x8E, 8, 9, 30}, unitBytes(30))},
    {"WriteTextLengthWraps", [] { return usbWriteText(8, 9, kUnits.data(), static_cast<uint8_t>(262)); },
     concat({0, 0x8E, 8, 9, 6}, unitBytes(6))},
#if defined(_WIN32)
    {"EchoValueFromItsLowByte",
     [] { return wideSlots<int(__stdcall*)(uint32_t)>(usbEcho)(0xABCDEF41u); },
     {0, 0x7F, 4, 0x1B, 0x3D, 0x1A, 0x41}},
    {"ScrollAreaFromLowBytes",
     [] {
         // Only the low bytes 1, 2, 3 and 4 may count.
         return wideSlots<int(__stdcall*)(uint32_t, uint32_t, uint32_t, uint32_t)>(usbSetScrollArea)(
             0x101u, 0xFF02u, 0x80000003u, 0x12345604u);
     },
     {0, 0x91, 1, 2, 3, 4}},
    {"DataCommandFromItsLowByte",
     [] {
         static const uint8_t data[] = {9, 8, 7};
         // 0x37F must count as command 0x7F.
         return wideSlots<int(__stdcall*)(uint32_t, const uint8_t*, uint32_t)>(usbWriteCmd)(0x37Fu, data, 3);
     },
     {0, 0x7F, 3, 9, 8, 7}},
    {"StringLengthFromItsLowByte",
     [] {
         // 0x7701, 0x7702 and 0x7703 must count as 1, 2 and 3, and a length of 300 as 44.
         return wideSlots<int(__stdcall*)(uint32_t, uint32_t, uint32_t, const char*, uint32_t)>(usbWriteString)(
             0x7701u, 0x7702u, 0x7703u, kText.data(), 300u);
     },
     concat({0, 0x8D, 1, 2, 3, 44}, Bytes(kText.begin(), kText.begin() + 44))},
    {"TextLengthFromItsLowByte",
     [] {
         // 0x108 and 0x209 must count as 8 and 9, and 0xFF06 as 6 units.
         return wideSlots<int(__stdcall*)(uint32_t, uint32_t, const KhChar16*, uint32_t)>(usbWriteText)(
             0x108u, 0x209u, kUnits.data(), 0xFF06u);
     },
     concat({0, 0x8E, 8, 9, 6}, unitBytes(6))},
#endif
};

class KeyboardCommandTest : public KeyboardTest, public ::testing::WithParamInterface<CommandCase> {};

// Written after a report whose payload is all 0xEE: a command must fill
// exactly its own bytes, neither fewer nor more.
TEST_P(KeyboardCommandTest, SendsExactlyItsReport) {
    const Bytes filler(64, 0xEE);
    // 64 bytes of 0xEE fill the whole payload after the report ID, 65 bytes in all.
    ASSERT_EQ(usbWriteMsg(filler.data(), 64), 1);
    // Drops the filler report, so only the command's report is taken below.
    takeReports();

    ASSERT_EQ(GetParam().send(), 1);

    const auto reports = takeReports();
    ASSERT_EQ(reports.size(), 1u);
    Bytes expected = GetParam().expectedPrefix;
    // A prefix longer than the report would mean a broken case.
    ASSERT_LE(expected.size(), 65u);
    expected.resize(65, 0xEE);
    EXPECT_EQ(reports[0], expected);
}

TEST_P(KeyboardCommandTest, FailsWithoutASession) {
    usbClose();
    EXPECT_EQ(GetParam().send(), 0);
    EXPECT_EQ(device().outputReportCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, KeyboardCommandTest, ::testing::ValuesIn(commandCases),
                         [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(KeyboardTest, TextWithoutCharactersBehindALengthIsRefused) {
    // A nonzero length without characters is refused, while WriteStringEmpty shows that null with
    // length 0 is sent.
    EXPECT_EQ(usbWriteString(1, 2, 3, nullptr, 5), 0);
    EXPECT_EQ(usbWriteText(1, 2, nullptr, 5), 0);
    EXPECT_EQ(device().outputReportCount(), 0u);
}

}  // namespace
}  // namespace keyhive::test
