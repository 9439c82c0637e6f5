/*
 * Checks hidEnum on the simulated bus. Every plugged device reaches the callback in plug order
 * with its path, identity and the caller's user value. A nonzero callback result ends the walk and
 * becomes hidEnum's result. The handle a callback receives answers attribute, input-buffer and
 * feature queries while the callback runs, and fails afterwards. record logs each visit into the
 * Walk passed as the user value, and runQuery runs a HandleQuery the same way.
 */
#include <cstring>
#include <functional>

#include "sim_fixture.h"

namespace keyhive::test {
namespace {

struct Seen {
    std::string path;
    uint32_t vendorId, productId, version;
    uintptr_t userValue;
    KhHandle handle;
};

struct Walk {
    std::vector<Seen> seen;
    int stopAt = -1;  // index whose callback returns 7
};

int KEYHIVE_CALL record(KhHandle device, const char* path, uint32_t vendorId, uint32_t productId, uint32_t version,
                        uintptr_t userValue) {
    auto* walk = reinterpret_cast<Walk*>(userValue);
    walk->seen.push_back({path, vendorId, productId, version, userValue, device});
    // Returns 7 only at index stopAt, so stopAt 2 ends the walk at the third device; the default
    // -1 never matches.
    return static_cast<int>(walk->seen.size()) - 1 == walk->stopAt ? 7 : 0;
}

using EnumerationTest = SimBusTest;

TEST_F(EnumerationTest, OffersEveryDeviceInOrderWithItsIdentity) {
    auto a = bus().plug(deviceSpec(0x1234, 0x5678, u"A", 0x0001));
    auto b = bus().plug(deviceSpec(KEYHIVE_VENDOR_ID, 0x1014, u"B", 0x0100));
    auto c = bus().plug(deviceSpec(KEYHIVE_VENDOR_ID, 0x1000, u"C", 0x0200));
    Walk walk;
    EXPECT_EQ(hidEnum(&record, reinterpret_cast<uintptr_t>(&walk)), 0);
    ASSERT_EQ(walk.seen.size(), 3u);
    const std::shared_ptr<SimDevice> devices[] = {a, b, c};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(walk.seen[i].path, devices[i]->path());
        // The callback's 32-bit values are compared by their low 16 bits.
        EXPECT_EQ(walk.seen[i].vendorId & 0xFFFF, devices[i]->spec().vendorId);
        EXPECT_EQ(walk.seen[i].productId & 0xFFFF, devices[i]->spec().productId);
        EXPECT_EQ(walk.seen[i].version & 0xFFFF, devices[i]->spec().version);
        EXPECT_EQ(walk.seen[i].userValue, reinterpret_cast<uintptr_t>(&walk));
        // The handle was closed after its callback.
        EXPECT_EQ(hidGetAttributes(walk.seen[i].handle, nullptr, nullptr, nullptr), 0);
    }
}

TEST_F(EnumerationTest, NonzeroCallbackResultStopsTheWalk) {
    for (int i = 0; i < 4; ++i) plug(KEYHIVE_VENDOR_ID, static_cast<uint16_t>(0x1000 + i));
    Walk walk;
    walk.stopAt = 2;
    // Three callbacks ran, and the third one returned 7.
    EXPECT_EQ(hidEnum(&record, reinterpret_cast<uintptr_t>(&walk)), 7);
    EXPECT_EQ(walk.seen.size(), 3u);
}

TEST_F(EnumerationTest, NoDevicesNoCallback) {
    Walk walk;
    EXPECT_EQ(hidEnum(&record, reinterpret_cast<uintptr_t>(&walk)), 0);
    EXPECT_TRUE(walk.seen.empty());
    // A null callback with nothing plugged still returns 0.
    EXPECT_EQ(hidEnum(nullptr, 0), 0);
}

using HandleQuery = std::function<void(KhHandle)>;

int KEYHIVE_CALL runQuery(KhHandle device, const char*, uint32_t, uint32_t, uint32_t, uintptr_t query) {
    (*reinterpret_cast<HandleQuery*>(query))(device);
    // Returning 1 stops the walk at the first device.
    return 1;
}

// Runs `query` on the handle of the first device, inside its callback.
void duringCallback(HandleQuery query) {
    // A result of 1 proves runQuery ran, which needs at least one plugged device.
    EXPECT_EQ(hidEnum(&runQuery, reinterpret_cast<uintptr_t>(&query)), 1);
}

TEST_F(EnumerationTest, AttributesSkipNullOutputs) {
    bus().plug(deviceSpec(KEYHIVE_VENDOR_ID, 0x1014, u"Timer", 0x0123));
    duringCallback([](KhHandle device) {
        // The 0xEEEE values show that the second call writes product and version, and the first
        // call does not.
        uint16_t vendor = 0, product = 0xEEEE, version = 0xEEEE;
        EXPECT_EQ(hidGetAttributes(device, &vendor, nullptr, nullptr), 1);
        EXPECT_EQ(vendor, KEYHIVE_VENDOR_ID);
        EXPECT_EQ(product, 0xEEEE);
        EXPECT_EQ(version, 0xEEEE);
        EXPECT_EQ(hidGetAttributes(device, &vendor, &product, &version), 1);
        EXPECT_EQ(product, 0x1014);
        EXPECT_EQ(version, 0x0123);
    });
}

TEST_F(EnumerationTest, InputBuffersAndFeatureOnTheQueryHandle) {
    auto device = plug(KEYHIVE_VENDOR_ID, 0x1014);
    uint8_t stored[65] = {0};
    for (int i = 1; i < 65; ++i) stored[i] = static_cast<uint8_t>(i);
    device->setFeatureReport(stored, sizeof stored);
    duringCallback([](KhHandle handle) {
        EXPECT_EQ(hidSetNumInputBuffers(handle, 64), 1);
        // A count of 1 is refused, and the earlier 64 stays, as the check after the walk shows.
        EXPECT_EQ(hidSetNumInputBuffers(handle, 1), 0);
        uint8_t report[65] = {0};
        EXPECT_EQ(hidGetFeature(handle, report, sizeof report), 1);
        EXPECT_EQ(report[1], 1);
        EXPECT_EQ(report[64], 64);
        EXPECT_EQ(hidGetFeature(handle, report, 10), 0);  // shorter than the report
    });
    EXPECT_EQ(device->numInputBuffers(), 64u);
}

}  // namespace
}  // namespace keyhive::test
