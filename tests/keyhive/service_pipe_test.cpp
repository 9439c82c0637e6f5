// The device service's device end to end under wine: keyhive.dll's exports
// against the stand-in service running as a process of its own.

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "keyhive.h"
#include "service_stand_in_process.h"

namespace keyhive::test {
namespace {

using standin::PIPE_PATH;

// What one hidEnum callback saw, asked from inside the callback.
struct Offer {
    // Set from the handle hidEnum passed; serviceOffer compares it with SERVICE_DEVICE_HANDLE to
    // find the service's entry.
    KhHandle handle = nullptr;
    std::string path;
    uint32_t vendorId = 0, productId = 0, version = 0;
    // Starts at -1 so that the default Offer serviceOffer returns when the service is missing
    // differs from any result of a real query.
    int attributes = -1;
    uint16_t attributeVendor = 0;
    int wide = -1;
    std::u16string wideProduct;
    int narrow = -1;
    std::string narrowProduct;
};

// Reaches recordOffer through hidEnum's user value as a pointer and gathers one Offer per
// callback, in the order hidEnum offers them.
struct Walk {
    std::vector<Offer> offers;
    int result = 0;  // what every callback returns
};

// Queries the attributes and both product strings while still inside the callback, because outside
// it the service handle answers nothing. Its return value, walk->result, decides the walk: 0 goes
// on to the next device, and 7 stops it with 7 as hidEnum's result.
int KEYHIVE_CALL recordOffer(KhHandle device, const char* path, uint32_t vendorId, uint32_t productId,
                             uint32_t version, uintptr_t user) {
    auto* walk = reinterpret_cast<Walk*>(user);
    Offer offer;
    offer.handle = device;
    offer.path = path;
    // Only the low 16 bits are kept, so comparisons with 16-bit values such as 0x1014 ignore the
    // upper half of each argument.
    offer.vendorId = vendorId & 0xFFFF;
    offer.productId = productId & 0xFFFF;
    offer.version = version & 0xFFFF;
    // Only the vendor out-parameter is asked for; the other two are passed as null.
    offer.attributes = hidGetAttributes(device, &offer.attributeVendor, nullptr, nullptr);
    KhChar16 wide[600];
    // The capacity passed is sizeof the array, its size in bytes.
    offer.wide = hidGetProductStringW(device, wide, sizeof wide);
    // The string is copied only on a nonzero return, so a failed call leaves wideProduct empty, as
    // the vendor 0 case expects.
    if (offer.wide) offer.wideProduct = wide;
    char narrow[1024];
    offer.narrow = hidGetProductStringA(device, narrow, sizeof narrow);
    if (offer.narrow) offer.narrowProduct = narrow;
    walk->offers.push_back(offer);
    return walk->result;
}

// The service's offer, which comes after every HID device wine may have.
Offer serviceOffer(Walk& walk) {
    // Only the last entry is checked. If the walk stopped early or ended on another device, a
    // default Offer with a null handle comes back and the callers' ASSERT on the handle fails.
    if (walk.offers.empty() || walk.offers.back().handle != SERVICE_DEVICE_HANDLE) return Offer{};
    return walk.offers.back();
}

class ServicePipeTest : public ::testing::Test {
protected:
    // The session lives in keyhive.dll from one test to the next, so each test starts and ends
    // with it closed; usbClose on a closed session does nothing.
    void SetUp() override { usbClose(); }
    void TearDown() override { usbClose(); }

    // Data bytes delivered within a few seconds, at least `count` of them.
    static std::string readData(size_t count) {
        std::string data;
        // Calls usbReadKeys with a 200 ms wait each time until count bytes have come, a call fails
        // or 10 s pass. Whatever arrived is returned, so a short result shows up as a mismatch
        // instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (data.size() < count && std::chrono::steady_clock::now() < deadline) {
            uint8_t buffer[64];
            uint32_t length = sizeof buffer;
            // length is reset to 64 before each call because it is in-out: usbReadKeys writes back
            // how many bytes it delivered.
            if (!usbReadKeys(buffer, &length, 200)) break;
            data.append(reinterpret_cast<char*>(buffer), length);
        }
        return data;
    }
};

TEST_F(ServicePipeTest, OfferedAfterTheHidDevicesWithItsIdentityOnlyInItsCallback) {
    // The product 0x1014 and version 0x0207 must come back unchanged in the callback's arguments,
    // and the vendor through hidGetAttributes as well.
    StandInProcess service(L"--vendor " + std::to_wstring(KEYHIVE_VENDOR_ID) + L" --product 0x1014 --version 0x0207 --name Ticora");
    ASSERT_TRUE(service.running());
    Walk walk;
    // Every callback returns 0, so the walk goes over all devices and hidEnum returns 0.
    EXPECT_EQ(hidEnum(&recordOffer, reinterpret_cast<uintptr_t>(&walk)), 0);
    const Offer offer = serviceOffer(walk);
    ASSERT_EQ(offer.handle, SERVICE_DEVICE_HANDLE);
    EXPECT_EQ(offer.path, PIPE_PATH);
    EXPECT_EQ(offer.vendorId, uint32_t{KEYHIVE_VENDOR_ID});
    EXPECT_EQ(offer.productId, 0x1014u);
    EXPECT_EQ(offer.version, 0x0207u);
    EXPECT_EQ(offer.attributes, 1);
    EXPECT_EQ(offer.attributeVendor, KEYHIVE_VENDOR_ID);
    EXPECT_EQ(offer.narrowProduct, "Ticora");
    // Every entry before the last must be another device: the service appears once, at the end.
    for (size_t i = 0; i + 1 < walk.offers.size(); ++i) EXPECT_NE(walk.offers[i].handle, SERVICE_DEVICE_HANDLE);

    // Outside its callback the handle answers nothing.
    KhChar16 wide[16];
    // Outside the callback even the attribute query with all out-pointers null fails.
    EXPECT_EQ(hidGetAttributes(SERVICE_DEVICE_HANDLE, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(hidGetProductStringW(SERVICE_DEVICE_HANDLE, wide, sizeof wide), 0);

    // A callback that stops at the first device ends the walk there: the
    // service comes only when every earlier callback said go on.
    Walk stopped;
    stopped.result = 7;
    // A nonzero callback result ends the walk after the first offer and becomes hidEnum's return
    // value, here 7.
    EXPECT_EQ(hidEnum(&recordOffer, reinterpret_cast<uintptr_t>(&stopped)), 7);
    ASSERT_EQ(stopped.offers.size(), 1u);
    // When wine offers no HID device, the service is the first and only offer. The check that the
    // first offer is not the service applies only when the full walk saw more than one.
    if (walk.offers.size() > 1) {
        EXPECT_NE(stopped.offers[0].handle, SERVICE_DEVICE_HANDLE);
    }
}

TEST_F(ServicePipeTest, ProductStringsAsTheBlockHoldsThem) {
    // 300 units, more than the 255 the block keeps, so the cut shows.
    const std::wstring longName(300, L'x');
    struct Case {
        const char* name;
        std::wstring arguments;
        int attributes, wide, narrow;
        std::u16string wideProduct;
        std::string narrowProduct;
    };
    // Each case gives the expected results of hidGetAttributes and of the W and A string calls.
    // For example, é (U+00E9) arrives in the A string as the single byte 0xE9. A unit above U+00FF
    // makes only the A call fail. Vendor 0 makes all three fail, although the service is still
    // offered.
    const Case cases[] = {
        {"Latin-1 name", L"--name \"Caf\u00e9 Timer\"", 1, 1, 1, u"Caf\u00e9 Timer", "Caf\xe9 Timer"},
        {"cut to 255 units", L"--name " + longName, 1, 1, 1, std::u16string(255, u'x'), std::string(255, 'x')},
        {"unit above U+00FF", L"--name Tic\u0100ra", 1, 1, 0, u"Tic\u0100ra", ""},
        {"vendor ID 0", L"--vendor 0 --name Ticora", 0, 0, 0, u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh service process with its own block; the destructor kills the
        // previous one and waits for its names to be free at the end of each iteration.
        StandInProcess service(c.arguments);
        ASSERT_TRUE(service.running());
        Walk walk;
        // hidEnum's return is not checked; only the service's offer matters here.
        hidEnum(&recordOffer, reinterpret_cast<uintptr_t>(&walk));
        const Offer offer = serviceOffer(walk);
        ASSERT_EQ(offer.handle, SERVICE_DEVICE_HANDLE);
        EXPECT_EQ(offer.attributes, c.attributes);
        EXPECT_EQ(offer.wide, c.wide);
        EXPECT_EQ(offer.wideProduct, c.wideProduct);
        EXPECT_EQ(offer.narrow, c.narrow);
        EXPECT_EQ(offer.narrowProduct, c.narrowProduct);
    }
}

TEST_F(ServicePipeTest, OpenedByIdOrPathNeverByName) {
    StandInProcess service(L"--product 0x1014 --name Ticora");
    ASSERT_TRUE(service.running());
    // Neither name lookup reaches the service, even with an exact match, and a wrong product ID
    // fails too; none of these may make the service see a client.
    EXPECT_EQ(usbOpenByName(u"Ticora"), 0);
    EXPECT_EQ(usbOpenByNameSubstr(u"Tic"), 0);
    EXPECT_EQ(usbOpenByID(0x1015), 0);
    EXPECT_FALSE(service.clientConnected());

    // The matching product ID opens a session over the pipe.
    EXPECT_EQ(usbOpenByID(0x1014), 1);
    EXPECT_EQ(usbIsConnected(), 1);
    EXPECT_TRUE(StandInProcess::waitUntil([&] { return service.clientConnected(); }));
    EXPECT_EQ(usbOpenByID(0x1014), 0);  // one session at a time
    usbClose();
    // The service sees the close as its client going away.
    EXPECT_TRUE(StandInProcess::waitUntil([&] { return !service.clientConnected(); }));

    // Opening by the pipe path works as well as opening by ID.
    EXPECT_EQ(usbOpenByDevName(PIPE_PATH), 1);
    EXPECT_TRUE(StandInProcess::waitUntil([&] { return service.clientConnected(); }));
}

TEST_F(ServicePipeTest, EachWriteArrivesAsOne65ByteMessage) {
    StandInProcess service;
    ASSERT_TRUE(service.running());
    ASSERT_EQ(usbOpenByID(0x1014), 1);
    uint8_t message[100];
    for (size_t i = 0; i < sizeof message; ++i) message[i] = static_cast<uint8_t>(0x10 + i);
    const uint8_t command[2] = {0xAA, 0xBB};
    // 100 bytes are given, but only the first 64 arrive, in a single report.
    ASSERT_EQ(usbWriteMsg(message, 100), 1);
    ASSERT_EQ(usbWriteMsg(message, 3), 1);
    // The command byte 0x85 goes to report byte 1, and the data starts right after it.
    ASSERT_EQ(usbWriteCmd(0x85, command, 2), 1);
    // Report byte 1 becomes 0x7F and byte 2 the count 2, with 0xAA 0xBB after them.
    ASSERT_EQ(usbWriteData(command, 2), 1);
    // The service records outputs as it reads them, so the test polls until four have come before
    // it fetches the list.
    ASSERT_TRUE(service.waitForOutputs(4));
    const std::vector<std::vector<uint8_t>> outputs = service.outputs();
    ASSERT_EQ(outputs.size(), 4u);
    for (const std::vector<uint8_t>& report : outputs) {
        ASSERT_EQ(report.size(), 65u);
        EXPECT_EQ(report[0], 0);
    }
    // The bytes after the leading 0 equal the first 64 of the 100-byte message.
    EXPECT_EQ(std::vector<uint8_t>(outputs[0].begin() + 1, outputs[0].end()),
              std::vector<uint8_t>(message, message + 64));
    EXPECT_EQ(outputs[2][1], 0x85);
    EXPECT_EQ(outputs[2][2], 0xAA);
    EXPECT_EQ((std::vector<uint8_t>{outputs[3][1], outputs[3][2], outputs[3][3], outputs[3][4]}),
              (std::vector<uint8_t>{0x7F, 2, 0xAA, 0xBB}));
}

TEST_F(ServicePipeTest, InputMessagesLandWhereTheirKindSays) {
    StandInProcess service;
    ASSERT_TRUE(service.running());
    ASSERT_EQ(usbOpenByID(0x1014), 1);
    // Nothing is sent until the service reports a client, so no message goes out before the pipe
    // is connected.
    ASSERT_TRUE(StandInProcess::waitUntil([&] { return service.clientConnected(); }));

    struct Case {
        const char* name;
        std::vector<uint8_t> message;
        std::string data;
    };
    // After the leading 0, kind 0x03 delivers its next 3 bytes ("abc"). The same kind in a 4-byte
    // message has only 2 left ("de"). Kind 0x7F takes the count from the next byte (2 gives "fg").
    // Kind 0x7E delivers all seven.
    const Case cases[] = {
        {"counted by kind", {0x00, 0x03, 'a', 'b', 'c', 'x', 'x', 'x', 'x'}, "abc"},
        {"short message cuts the count", {0x00, 0x03, 'd', 'e'}, "de"},
        {"explicit count", {0x00, 0x7F, 0x02, 'f', 'g', 'x', 'x', 'x', 'x'}, "fg"},
        {"seven bytes", {0x00, 0x7E, '1', '2', '3', '4', '5', '6', '7'}, "1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(service.send(c.message));
        // Each case reads exactly the expected count; trailing 'x' bytes that were delivered would
        // show up here or in the next case's data.
        EXPECT_EQ(readData(c.data.size()), c.data);
    }

    // Kind 0x81 skips the data stream: the 8 bytes after the leading 0 land as one entry in the
    // message ring that usbReadMsg reads.
    ASSERT_TRUE(service.send({0x00, 0x81, 1, 2, 3, 4, 5, 6, 7}));
    uint8_t entry[8] = {};
    uint32_t length = 0;
    // usbReadMsg returns 1 with length 0 while the ring is empty, so the loop polls until an entry
    // comes.
    ASSERT_TRUE(StandInProcess::waitUntil([&] {
        length = sizeof entry;
        return usbReadMsg(entry, &length) == 1 && length != 0;
    }));
    EXPECT_EQ(std::vector<uint8_t>(entry, entry + length), (std::vector<uint8_t>{0x81, 1, 2, 3, 4, 5, 6, 7}));

    // An ID reply answers the request waiting for it.
    const size_t written = service.outputs().size();
    uint8_t id = 0;
    int requested = -1;
    // usbRequestID waits for a reply, so it runs on its own thread while the test answers as the
    // device.
    std::thread request([&] { requested = usbRequestID(&id); });
    const bool asked = service.waitForOutputs(written + 1);
    // The reply, kind 0x80 with ID 0x2A, is sent only once the request was seen. The join comes
    // before the assertions, so they read id and requested only after the thread is done.
    if (asked) service.send({0x00, 0x80, 0x2A});
    request.join();
    ASSERT_TRUE(asked);
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(id, 0x2A);

    // The pipe serves no feature report; the session stays.
    uint8_t feature[64];
    length = sizeof feature;
    // usbReadFeature fails over the pipe but leaves the session open.
    EXPECT_EQ(usbReadFeature(feature, &length), 0);
    EXPECT_EQ(usbIsConnected(), 1);
}

// A client that finds the service's block must be able to open its pipe:
// the service announces its device only once its pipe listens. A stopped
// service, ended politely or killed, is gone with both names before the next
// one starts.
TEST_F(ServicePipeTest, AnnouncedOnlyOnceItsPipeListensAndGoneWhenStopped) {
    // Even rounds stop the service with quit and odd rounds with kill, three of each, and each
    // round starts a new service under the same names.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Looks for the block from before the service starts, as fast as it
        // can, and for a listening pipe the moment the block is there.
        bool sawBlock = false;
        bool pipeListened = false;
        // The thread starts before the service, so it catches the block the moment it exists and
        // then tests the pipe with a 1 ms wait. The loop ends at the first sight of the block or
        // after 20 s.
        std::thread look([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!sawBlock && std::chrono::steady_clock::now() < deadline) {
                if (HANDLE block = OpenFileMappingW(FILE_MAP_READ, FALSE, standin::BLOCK_NAME)) {
                    sawBlock = true;
                    pipeListened = WaitNamedPipeA(PIPE_PATH, 1) != FALSE;
                    CloseHandle(block);
                }
            }
        });
        // The constructor returns once the control pipe is up or its 20 s wait is over.
        StandInProcess service;
        look.join();
        ASSERT_TRUE(service.running());
        ASSERT_TRUE(sawBlock);
        EXPECT_TRUE(pipeListened);
        if (round % 2 == 0) {
            service.quit();
        } else {
            service.kill();
        }
        // quit and kill both wait for the names to be free, so none may be held by now.
        EXPECT_FALSE(standin::serviceNamesInUse());
    }
}

TEST_F(ServicePipeTest, SessionEndsWhenTheServiceGoesAway) {
    struct Case {
        const char* name;
        void (*end)(StandInProcess&);
    };
    // The service ends the pipe in three ways: its process killed, a "drop" request, and a message
    // with 12 bytes after the leading 0, more than one report holds.
    const Case cases[] = {
        {"service killed", [](StandInProcess& service) { service.kill(); }},
        {"service hangs up", [](StandInProcess& service) { service.request("drop"); }},
        {"message longer than a report",
         [](StandInProcess& service) { service.send({0x00, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInProcess service;
        ASSERT_TRUE(service.running());
        ASSERT_EQ(usbOpenByID(0x1014), 1);
        ASSERT_TRUE(StandInProcess::waitUntil([&] { return service.clientConnected(); }));
        // After this the test calls nothing in keyhive.dll but usbIsConnected, so the end of the
        // session must come from its own reader.
        c.end(service);
        // No call of ours: the reader notices and closes the session.
        EXPECT_TRUE(StandInProcess::waitUntil([] { return usbIsConnected() == 0; }));
        // Leaves the session closed for the next case even if the wait above failed.
        usbClose();
    }
}

}  // namespace
}  // namespace keyhive::test
