/*
 * Checks the string getters on a handle from hidEnum's callback. The narrow forms turn each UTF-16
 * unit up to 0xFF into one byte and fail, writing nothing, on any larger unit. Each getter returns
 * its own string, and handles fail outside their callback. runQuery runs a HandleQuery on the
 * first device and ends the walk by returning 1.
 */
#include <cstring>
#include <functional>

#include "sim_fixture.h"

namespace keyhive::test {
namespace {

using HandleQuery = std::function<void(KhHandle)>;

int KEYHIVE_CALL runQuery(KhHandle device, const char*, uint32_t, uint32_t, uint32_t, uintptr_t query) {
    (*reinterpret_cast<HandleQuery*>(query))(device);
    return 1;
}

// bufferChars is the size handed to hidGetProductStringA, and result is its expected return.
struct NarrowCase {
    const char* name;
    std::u16string product;
    uint32_t bufferChars;
    int result;
    std::string written;  // bytes expected at the start of the buffer; the rest stays 0xEE
};

class NarrowStringTest : public SimBusTest, public ::testing::WithParamInterface<NarrowCase> {};

// The buffer is filled with 0xEE, so any byte written beyond the expected ones shows.
TEST_P(NarrowStringTest, ConvertsUnitsUpToFF) {
    const NarrowCase& c = GetParam();
    SimDeviceSpec spec = deviceSpec(KEYHIVE_VENDOR_ID, 0x1014, c.product);
    bus().plug(spec);
    char buffer[64];
    std::memset(buffer, 0xEE, sizeof buffer);
    int result = -1;
    // result stays -1 if no device reached the callback.
    HandleQuery query = [&](KhHandle device) { result = hidGetProductStringA(device, buffer, c.bufferChars); };
    hidEnum(&runQuery, reinterpret_cast<uintptr_t>(&query));

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(std::string(buffer, c.written.size()), c.written);
    for (size_t i = c.written.size(); i < sizeof buffer; ++i) {
        ASSERT_EQ(static_cast<uint8_t>(buffer[i]), 0xEE) << "byte " << i << " written";
    }
}

// A buffer of exactly five chars takes Timer without a terminator and still succeeds. 0xE9 and
// 0xFF pass as single bytes. A unit above 0xFF fails even when it is last, and then no byte is
// written.
const NarrowCase narrowCases[] = {
    {"Terminated", u"Timer", 16, 1, std::string("Timer\0", 6)},
    {"ExactlyFullHasNoTerminator", u"Timer", 5, 1, "Timer"},
    {"LatinOneKept", u"Z\u00e9it\u00ff", 16, 1, std::string("Z\xe9it\xff\0", 6)},
    {"UnitAboveFFFails", u"T\u0100mer", 16, 0, ""},
    {"UnitAboveFFAtTheEndFails", u"Time\u20ac", 16, 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Product, NarrowStringTest, ::testing::ValuesIn(narrowCases),
                         [](const ::testing::TestParamInfo<NarrowCase>& info) { return info.param.name; });

using IdentityStringTest = SimBusTest;

// Index 2 returns the product string here, and index 5 returns the spec's indexedStrings entry.
// Index 9 has no entry, so it fails in both forms.
TEST_F(IdentityStringTest, EachFunctionReadsItsOwnString) {
    SimDeviceSpec spec = deviceSpec(KEYHIVE_VENDOR_ID, 0x1014, u"Product");
    spec.manufacturer = u"Maker";
    spec.serialNumber = u"Serial";
    spec.indexedStrings[5] = u"Fifth";
    bus().plug(spec);
    HandleQuery query = [](KhHandle device) {
        struct Case {
            const char* name;
            std::function<int(char*, uint32_t)> narrow;
            std::function<int(KhChar16*, uint32_t)> wide;
            std::string expected;
        };
        const Case cases[] = {
            {"manufacturer", [&](char* b, uint32_t n) { return hidGetManufacturerStringA(device, b, n); },
             [&](KhChar16* b, uint32_t n) { return hidGetManufacturerStringW(device, b, n); }, "Maker"},
            {"product", [&](char* b, uint32_t n) { return hidGetProductStringA(device, b, n); },
             [&](KhChar16* b, uint32_t n) { return hidGetProductStringW(device, b, n); }, "Product"},
            {"serial", [&](char* b, uint32_t n) { return hidGetSerialNumberStringA(device, b, n); },
             [&](KhChar16* b, uint32_t n) { return hidGetSerialNumberStringW(device, b, n); }, "Serial"},
            {"indexed 2", [&](char* b, uint32_t n) { return hidGetIndexedStringA(device, 2, b, n); },
             [&](KhChar16* b, uint32_t n) { return hidGetIndexedStringW(device, 2, b, n); }, "Product"},
            {"indexed 5", [&](char* b, uint32_t n) { return hidGetIndexedStringA(device, 5, b, n); },
             [&](KhChar16* b, uint32_t n) { return hidGetIndexedStringW(device, 5, b, n); }, "Fifth"},
        };
        for (const Case& c : cases) {
            char narrow[32] = {};
            ASSERT_EQ(c.narrow(narrow, sizeof narrow), 1) << c.name;
            EXPECT_EQ(std::string(narrow), c.expected) << c.name;
            KhChar16 wide[32] = {};
            ASSERT_EQ(c.wide(wide, sizeof wide), 1) << c.name;
            // The wide result is compared with the expected ASCII text widened unit by unit.
            EXPECT_EQ(std::u16string(wide), std::u16string(c.expected.begin(), c.expected.end())) << c.name;
        }
        char narrow[32];
        KhChar16 wide[32];
        EXPECT_EQ(hidGetIndexedStringA(device, 9, narrow, sizeof narrow), 0);
        EXPECT_EQ(hidGetIndexedStringW(device, 9, wide, sizeof wide), 0);
    };
    hidEnum(&runQuery, reinterpret_cast<uintptr_t>(&query));
}

// Outside a callback the service handle gets 0 from every call, and the 0xEE fill shows nothing
// was written.
TEST_F(IdentityStringTest, ServiceHandleAnswersNothingOutsideItsCallback) {
    char narrow[16];
    KhChar16 wide[16];
    std::memset(wide, 0xEE, sizeof wide);
    uint16_t vendor = 0;
    EXPECT_EQ(hidGetAttributes(SERVICE_DEVICE_HANDLE, &vendor, nullptr, nullptr), 0);
    EXPECT_EQ(hidGetProductStringA(SERVICE_DEVICE_HANDLE, narrow, sizeof narrow), 0);
    EXPECT_EQ(hidGetManufacturerStringW(SERVICE_DEVICE_HANDLE, wide, sizeof wide), 0);
    EXPECT_EQ(hidGetIndexedStringW(SERVICE_DEVICE_HANDLE, 2, wide, 1), 0);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(wide)[0], 0xEE);
}

TEST_F(IdentityStringTest, StaleHandleFails) {
    plug(KEYHIVE_VENDOR_ID, 0x1014, u"Timer");
    KhHandle kept = nullptr;
    // The handle is kept past its callback, after which hidEnum has closed it.
    HandleQuery query = [&](KhHandle device) { kept = device; };
    hidEnum(&runQuery, reinterpret_cast<uintptr_t>(&query));
    char narrow[16];
    EXPECT_EQ(hidGetProductStringA(kept, narrow, sizeof narrow), 0);
}

}  // namespace
}  // namespace keyhive::test
