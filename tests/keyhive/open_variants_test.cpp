/*
 * Plugs four simulated devices in a fixed order and, for each case, runs one open call against
 * them, then checks three things: the call's result, whether the library reports a connection, and
 * which devices hold an open channel. Each case names one Bench member that should end with
 * exactly one channel, or null when no open should succeed. An optional arrange step marks devices
 * as held elsewhere before the open runs. The cases pin down the open rules: matching by ID, exact
 * name, name substring and path, skipping the foreign vendor, and skipping held devices.
 */
#include <functional>

#include "sim_fixture.h"

namespace keyhive::test {
namespace {

// Plugged in this order: enumeration follows it.
struct Bench {
    std::shared_ptr<SimDevice> foreignKeyboard;  // other vendor, product 0x1000
    std::shared_ptr<SimDevice> keyboard;         // KEYHIVE_VENDOR_ID/0x1000 "Keyhive Keyboard"
    std::shared_ptr<SimDevice> timerTwo;         // KEYHIVE_VENDOR_ID/0x1014 "Ticora Timer Two"
    std::shared_ptr<SimDevice> timer;            // KEYHIVE_VENDOR_ID/0x1014 "Ticora Timer"
};

struct OpenCase {
    const char* name;
    std::function<int(const Bench&)> open;
    // Compared by identity against each Bench member in the loop below, so it must point at one of
    // the four fields or be null.
    std::shared_ptr<SimDevice> Bench::*opened;  // null: nothing opens
    // Runs after all four devices are plugged and before the open call, so it can change a
    // device's state without changing the enumeration order.
    std::function<void(const Bench&)> arrange = nullptr;
};

class OpenVariantTest : public SimBusTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenVariantTest, OpensTheFirstMatchingDeviceThatOpens) {
    Bench devices;
    devices.foreignKeyboard = bus().plug(deviceSpec(0x1234, 0x1000, u"Keyhive Keyboard"));
    devices.keyboard = bus().plug(deviceSpec(KEYHIVE_VENDOR_ID, 0x1000, u"Keyhive Keyboard"));
    devices.timerTwo = bus().plug(deviceSpec(KEYHIVE_VENDOR_ID, 0x1014, u"Ticora Timer Two"));
    devices.timer = bus().plug(deviceSpec(KEYHIVE_VENDOR_ID, 0x1014, u"Ticora Timer"));
    const OpenCase& c = GetParam();
    if (c.arrange) c.arrange(devices);

    const int result = c.open(devices);

    EXPECT_EQ(result, c.opened ? 1 : 0);
    EXPECT_EQ(usbIsConnected(), c.opened ? 1 : 0);
    // Checking every device, not only the expected one, shows that no other device opened. It also
    // shows that a device tried and passed over kept no open channel.
    for (auto member : {&Bench::foreignKeyboard, &Bench::keyboard, &Bench::timerTwo, &Bench::timer}) {
        const size_t expected = member == c.opened ? 1 : 0;
        EXPECT_EQ((devices.*member)->openChannelCount(), expected) << (devices.*member)->path();
    }
}

// Cases to read with the plug order: 0x00011000 keeps only 0x1000 and so reaches the keyboard.
// 0x1014 reaches timerTwo because it is plugged before timer. The empty substring skips the
// foreign keyboard and picks our keyboard. In IdAllHeld nothing opens once the keyboard is held,
// even though both timers share its vendor.
const OpenCase openCases[] = {
    {"DefaultSkipsOtherVendor", [](const Bench&) { return usbOpen(); }, &Bench::keyboard},
    {"IdUsesLow16Bits", [](const Bench&) { return usbOpenByID(0x00011000); }, &Bench::keyboard},
    {"IdFirstInOrder", [](const Bench&) { return usbOpenByID(0x1014); }, &Bench::timerTwo},
    {"IdNoMatch", [](const Bench&) { return usbOpenByID(0x2000); }, nullptr},
    {"IdHeldDeviceSkipped", [](const Bench&) { return usbOpenByID(0x1014); }, &Bench::timer,
     [](const Bench& b) { b.timerTwo->setHeldElsewhere(true); }},
    {"IdAllHeld", [](const Bench&) { return usbOpen(); }, nullptr,
     [](const Bench& b) { b.keyboard->setHeldElsewhere(true); }},
    {"NameExactOnly", [](const Bench&) { return usbOpenByName(u"Ticora Timer"); }, &Bench::timer},
    {"NameCaseSensitive", [](const Bench&) { return usbOpenByName(u"ticora timer"); }, nullptr},
    {"NamePrefixIsNotAName", [](const Bench&) { return usbOpenByName(u"Ticora"); }, nullptr},
    {"NameOfOtherVendorOnlyGoesToOurs", [](const Bench&) { return usbOpenByName(u"Keyhive Keyboard"); },
     &Bench::keyboard},
    {"NamePartAnywhere", [](const Bench&) { return usbOpenByNameSubstr(u"r Tw"); }, &Bench::timerTwo},
    {"NamePartEmptyMatchesFirst", [](const Bench&) { return usbOpenByNameSubstr(u""); }, &Bench::keyboard},
    {"NamePartHeldSkipped", [](const Bench&) { return usbOpenByNameSubstr(u"Timer"); }, &Bench::timer,
     [](const Bench& b) { b.timerTwo->setHeldElsewhere(true); }},
    {"NamePartNoMatch", [](const Bench&) { return usbOpenByNameSubstr(u"Mouse"); }, nullptr},
    {"Path", [](const Bench& b) { return usbOpenByDevName(b.timer->path().c_str()); }, &Bench::timer},
    {"PathOfOtherVendor", [](const Bench& b) { return usbOpenByDevName(b.foreignKeyboard->path().c_str()); },
     nullptr},
    {"PathCaseSensitive",
     [](const Bench& b) {
         std::string path = b.timer->path();
         // Uppercasing the whole real path gives a path that differs only in case, and it must not
         // open.
         for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return usbOpenByDevName(path.c_str());
     },
     nullptr},
    {"PathHeld", [](const Bench& b) { return usbOpenByDevName(b.timer->path().c_str()); }, nullptr,
     [](const Bench& b) { b.timer->setHeldElsewhere(true); }},
};

// Each case's name becomes the test name, so names must be unique and use only characters gtest
// accepts in names.
INSTANTIATE_TEST_SUITE_P(Variants, OpenVariantTest, ::testing::ValuesIn(openCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace keyhive::test
