/*
 * Runs a simulated Ticora through the library's own calls. Each test plugs a fresh device on the
 * simulated bus, writes 64-byte messages and reads each answer as a feature report, then checks
 * what the responder kept: its tables, the message codes and any violations. Byte 0 is the code:
 * 0x85 downloads, 0x86 requests and 0x82 finishes. In a number or count byte, the 0x80 bit picks
 * table 0 and the low bits carry the value.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "keyhive.h"
#include "bus/sim_bus.h"
#include "devices/ticora_device.h"
#include "named_devices.h"

namespace keyhive::sim {
namespace {

using Message = std::array<uint8_t, 64>;

// The message is zeroed first and head fills its front, so {0x86, 0x02} gives 0x86, 0x02 and 62
// zero bytes.
Message message(std::initializer_list<uint8_t> head) {
    Message m{};
    size_t i = 0;
    for (uint8_t b : head) m[i++] = b;
    return m;
}

// Every byte equals first, so a reply's block shows which program it came from.
TicoraBlock block(uint8_t first) {
    TicoraBlock b{};
    b.fill(first);
    return b;
}

class SimTicoraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(useSimulatedBus());
        usbClose();
        simBus().unplugAll();
        ticora = plugSimTicora(simBus());
        ASSERT_EQ(usbOpenByID(TICORA_SIM_PRODUCT_ID), 1);
    }

    void TearDown() override {
        usbClose();
        simBus().unplugAll();
    }

    void send(const Message& m) { ASSERT_EQ(usbWriteMsg(m.data(), static_cast<uint32_t>(m.size())), 1); }

    // A read with nothing pending comes back all zero, as the first test checks.
    Message answer() {
        Message reply{};
        uint32_t length = 64;
        EXPECT_EQ(usbReadFeature(reply.data(), &length), 1);
        return reply;
    }

    // The block layout is code 0x85, then the number and count, then the first 16-byte block at
    // bytes 3–18 and an optional second at 19–34. All later bytes stay zero, as the device
    // requires.
    Message program(uint8_t number, uint8_t count, const TicoraBlock& first, const TicoraBlock* second = nullptr) {
        Message m = message({0x85, number, count});
        std::copy(first.begin(), first.end(), m.begin() + 3);
        if (second) std::copy(second->begin(), second->end(), m.begin() + 19);
        return m;
    }

    SimTicora ticora;
};

TEST_F(SimTicoraTest, KeepsADownloadedTableAndAcknowledgesEachMessageOnce) {
    const TicoraBlock a = block(0x0A), b = block(0x0B), c = block(0x0C);
    // Programs 0 and 1 of table 0 travel in one message. Count 0x83 means three programs in table
    // 0, and each acknowledgement echoes the code and number.
    send(program(0x80, 0x83, a, &b));
    EXPECT_EQ(answer(), message({0x85, 0x80}));
    EXPECT_EQ(answer(), Message{});  // nothing more until the next message
    send(program(0x82, 0x83, c));
    EXPECT_EQ(answer(), message({0x85, 0x82}));
    send(message({0x82}));
    EXPECT_EQ(answer(), message({0x82}));

    EXPECT_EQ(ticora.responder->table(0).programs, (std::vector<TicoraBlock>{a, b, c}));
    EXPECT_EQ(ticora.responder->messageCodes(), (std::vector<uint8_t>{0x85, 0x85, 0x82}));
    EXPECT_THAT(ticora.responder->violations(), ::testing::IsEmpty());
}

TEST_F(SimTicoraTest, AnswersRequestsFromItsTableWithTheTableFlag) {
    // Request 0x02 lacks the table bit, so it reads program 2 of table 1. The reply repeats the
    // code and number, then gives count 3 and the sixteen bytes of block(3).
    ticora.responder->setTable(1, {block(1), block(2), block(3)});
    send(message({0x86, 0x02}));
    Message expected = message({0x86, 0x02, 0x03});
    std::fill(expected.begin() + 3, expected.begin() + 19, 3);
    EXPECT_EQ(answer(), expected);

    send(message({0x86, 0x80}));
    EXPECT_EQ(answer(), message({0x86, 0x80, 0x80}));
}

struct ViolationCase {
    const char* name;
    std::vector<Message> sent;
    const char* expected;  // a part of a violation recorded

    friend void PrintTo(const ViolationCase& c, std::ostream* out) { *out << c.name; }
};

class SimTicoraViolationTest : public SimTicoraTest, public ::testing::WithParamInterface<ViolationCase> {};

TEST_P(SimTicoraViolationTest, RecordsAHostThatStraysFromTheProtocol) {
    ticora.responder->setTable(0, {block(1), block(2), block(3)});
    for (const Message& m : GetParam().sent) send(m);
    EXPECT_THAT(ticora.responder->violations(), ::testing::Contains(::testing::HasSubstr(GetParam().expected)));
}

Message withByte(Message m, size_t at, uint8_t value) {
    m[at] = value;
    return m;
}

// Each case's name becomes its test name. For example, 0x80 | 65 is 0xC1, a count of 65. Request
// 0x84 asks for program 4 of three, byte 19 starts a second block that count 1 leaves unused, and
// byte 40 lies past both blocks.
INSTANTIATE_TEST_SUITE_P(
    Host, SimTicoraViolationTest,
    ::testing::Values(
        ViolationCase{"UnnamedByteSet", {withByte(message({0x85, 0x80, 0x81}), 40, 1)}, "not zero"},
        ViolationCase{"SecondBlockBeyondTheCount", {withByte(message({0x85, 0x80, 0x81, 1}), 19, 1)}, "not zero"},
        ViolationCase{"FlagOnlyOnTheNumber", {message({0x85, 0x80, 0x03, 1})}, "different tables"},
        ViolationCase{"SlotOutOfOrder", {message({0x85, 0x80, 0x86, 1}), message({0x85, 0x84, 0x86, 1})}, "out of order"},
        ViolationCase{"CountChangedWithinTheTable", {message({0x85, 0x80, 0x86, 1}), message({0x85, 0x82, 0x85, 1})},
                      "count changed"},
        ViolationCase{"MoreThan64Programs", {message({0x85, 0x80, 0x80 | 65, 1})}, "counting 65"},
        ViolationCase{"RequestBeyondTheDevicesCount", {message({0x86, 0x80}), message({0x86, 0x82}), message({0x86, 0x84})},
                      "beyond the device's 3 programs"},
        ViolationCase{"RequestBeyondTheTable", {message({0x86, 0x80 | 64})}, "beyond the device's table"},
        ViolationCase{"FinishWithData", {withByte(message({0x82}), 63, 9)}, "not zero"},
        ViolationCase{"UnknownMessage", {message({0x99})}, "unknown message code"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimTicoraTest, AShortMessageShowsAsBytesLeftFromTheLastOne) {
    // Byte 18 is the last byte of the first block, so this message is valid. The one-byte finish
    // is then seen over the previous message's other bytes, which makes a single violation that
    // names the finish.
    send(withByte(message({0x85, 0x80, 0x81, 1}), 18, 7));
    const uint8_t finish[1] = {0x82};
    ASSERT_EQ(usbWriteMsg(finish, 1), 1);
    EXPECT_THAT(ticora.responder->violations(), ::testing::ElementsAre(::testing::HasSubstr("finish")));
}

TEST_F(SimTicoraTest, UnplugsItselfAfterTheMessageTheFaultPlanNames) {
    TicoraFaultPlan plan;
    plan.unplugAfterMessage = 2;
    ticora.responder->setFaultPlan(plan);
    send(message({0x86, 0x80}));
    EXPECT_TRUE(ticora.device->plugged());
    send(message({0x86, 0x80}));
    EXPECT_FALSE(ticora.device->plugged());
}

TEST_F(SimTicoraTest, TheNamedTicoraStartsWithSampleTables) {
    usbClose();
    simBus().unplugAll();
    ASSERT_TRUE(plugNamedDevice(simBus(), "ticora"));
    ASSERT_EQ(usbOpenByID(TICORA_SIM_PRODUCT_ID), 1);
    send(message({0x86, 0x80}));
    const Message reply = answer();
    EXPECT_EQ(reply[0], 0x86);
    // The count byte carries the table bit for table 0 but not for table 1.
    EXPECT_EQ(reply[2], 0x80 | sampleTicoraTable(0).size());
    send(message({0x86, 0x00}));
    EXPECT_EQ(answer()[2], sampleTicoraTable(1).size());
    EXPECT_GE(sampleTicoraTable(0).size(), 2u);
}

}  // namespace
}  // namespace keyhive::sim
