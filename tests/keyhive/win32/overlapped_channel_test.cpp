// The Win32 device channel over real named pipes and wine's own HID
// devices, and the copy of the device service's identity block.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "named_block.h"
#include "pipe_server.h"
#include "platform/platform.h"

namespace keyhive::test {
namespace {

using platform::ChannelMode;
using platform::DeviceChannel;

std::vector<uint8_t> pattern(uint32_t size, uint8_t first) {
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// A client channel in message mode on a fresh pipe of our own.
class PipeChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string path = uniquePipePath("channel");
        server_ = std::make_unique<PipeServer>(path);
        ASSERT_TRUE(server_->valid());
        channel_ = platform::realHidBus().openChannel(path.c_str(), ChannelMode::MessagePipe);
        ASSERT_NE(channel_, nullptr);
        ASSERT_TRUE(server_->accept());
    }

    // One read of at most a 9-byte report: the count, or -1 when it failed.
    int readOne(std::vector<uint8_t>* bytes = nullptr) {
        uint8_t report[9] = {};
        uint32_t transferred = 0;
        if (!channel_->readReport(report, sizeof report, transferred)) return -1;
        if (bytes) bytes->assign(report, report + transferred);
        return static_cast<int>(transferred);
    }

    std::unique_ptr<PipeServer> server_;
    std::unique_ptr<DeviceChannel> channel_;
};

TEST_F(PipeChannelTest, EachReadReturnsOneMessage) {
    struct Case {
        const char* what;
        std::vector<uint32_t> sent;
        std::vector<int> reads;  // count per read, -1 for a failed read
    } cases[] = {
        {"reports keep their boundaries", {9, 9, 9}, {9, 9, 9}},
        {"a shorter message cuts the count", {4, 9, 2}, {4, 9, 2}},
        {"a longer message ends reading", {9, 12}, {9, -1}},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        uint8_t first = 0x10;
        for (uint32_t size : c.sent) ASSERT_TRUE(server_->send(pattern(size, first += 0x10)));
        first = 0x10;
        for (size_t i = 0; i < c.reads.size(); ++i) {
            std::vector<uint8_t> bytes;
            const int count = readOne(&bytes);
            ASSERT_EQ(count, c.reads[i]) << "read " << i;
            if (count > 0) {
                EXPECT_EQ(bytes, pattern(count, first += 0x10));
            }
        }
        channel_.reset();
        server_.reset();
    }
}

TEST_F(PipeChannelTest, PendingReadCompletesWhenTheMessageArrives) {
    for (int round = 0; round < 5; ++round) {
        std::vector<uint8_t> bytes;
        int count = 0;
        std::thread reader([&] { count = readOne(&bytes); });
        ASSERT_TRUE(server_->send(pattern(9, static_cast<uint8_t>(round))));
        reader.join();
        EXPECT_EQ(count, 9);
        EXPECT_EQ(bytes, pattern(9, static_cast<uint8_t>(round)));
    }
}

TEST_F(PipeChannelTest, WritesArriveAsWholeReports) {
    for (uint8_t first : {0x00, 0x40}) {
        const std::vector<uint8_t> report = pattern(65, first);
        ASSERT_TRUE(channel_->waitWriteIdle(100));
        ASSERT_TRUE(channel_->startWrite(report.data(), static_cast<uint32_t>(report.size())));
        EXPECT_EQ(server_->receive(), report);
    }
    EXPECT_TRUE(channel_->waitWriteIdle(100));
}

TEST_F(PipeChannelTest, PendingReadEnds) {
    enum class Ender { Close, Abandon, ServerHangsUp };
    for (Ender ender : {Ender::Close, Ender::Abandon, Ender::ServerHangsUp}) {
        SetUp();
        SCOPED_TRACE(static_cast<int>(ender));
        for (int round = 0; round < 3; ++round) {
            int count = 0;
            std::thread reader([&] { count = readOne(); });
            // Long enough that the read is pending in most rounds; the result
            // must be the same either way.
            Sleep(round * 20);
            switch (ender) {
                case Ender::Close: channel_->close(); break;
                case Ender::Abandon: channel_->abandonRead(); break;
                case Ender::ServerHangsUp: server_->hangUp(); break;
            }
            reader.join();
            EXPECT_EQ(count, -1);
            // Every later read fails as well.
            EXPECT_EQ(readOne(), -1);
        }
        channel_.reset();
        server_.reset();
    }
}

TEST_F(PipeChannelTest, AbandonedReadingLeavesWritesWorking) {
    channel_->abandonRead();
    ASSERT_TRUE(server_->send(pattern(9, 1)));
    EXPECT_EQ(readOne(), -1);
    const std::vector<uint8_t> report = pattern(65, 7);
    ASSERT_TRUE(channel_->startWrite(report.data(), 65));
    EXPECT_EQ(server_->receive(), report);
}

TEST_F(PipeChannelTest, ClosedChannelRefusesEverything) {
    channel_->close();
    channel_->close();
    const std::vector<uint8_t> report = pattern(65, 0);
    EXPECT_FALSE(channel_->startWrite(report.data(), 65));
    EXPECT_TRUE(channel_->waitWriteIdle(0));
    uint8_t feature[65] = {};
    EXPECT_FALSE(channel_->getFeature(feature, sizeof feature));
    EXPECT_EQ(readOne(), -1);
    channel_->abandonRead();
    // The server sees its client gone.
    EXPECT_TRUE(server_->receive().empty());
}

TEST_F(PipeChannelTest, PipeServesNoFeatureReport) {
    uint8_t feature[65] = {};
    EXPECT_FALSE(channel_->getFeature(feature, sizeof feature));
}

TEST(Win32Channel, PathThatDoesNotExistOpensNothing) {
    for (ChannelMode mode : {ChannelMode::HidDevice, ChannelMode::MessagePipe}) {
        EXPECT_EQ(platform::realHidBus().openChannel("\\\\.\\pipe\\keyhive-test-nobody-listens", mode), nullptr);
        EXPECT_EQ(platform::realHidBus().openChannel("Z:\\nonexistent\\keyhive\\device", mode), nullptr);
    }
}

// wine's virtual devices send no input unless the desktop moves its mouse,
// so a read on them stays pending until the channel closes.
bool collectPath(void* context, const char* path) {
    static_cast<std::vector<std::string>*>(context)->push_back(path);
    return true;
}

TEST(Win32Channel, HidDeviceReadEndsOnClose) {
    std::vector<std::string> paths;
    ASSERT_TRUE(platform::realHidBus().forEachDevicePath(&collectPath, &paths));
    int opened = 0;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::unique_ptr<DeviceChannel> channel = platform::realHidBus().openChannel(path.c_str(), ChannelMode::HidDevice);
        if (!channel) continue;
        ++opened;
        bool result = true;
        std::thread reader([&] {
            uint8_t report[9];
            uint32_t transferred = 0;
            while ((result = channel->readReport(report, sizeof report, transferred))) {
            }
        });
        Sleep(20);
        channel->close();
        reader.join();
        EXPECT_FALSE(result);
    }
    if (opened == 0) GTEST_SKIP() << "no HID device could be opened for reading";
}

// The service's block is looked up by name; tests that publish one hold the
// ctest lock on the service names.
class ServiceBlock : public ::testing::Test {};

TEST_F(ServiceBlock, CopiesTheWholeRecord) {
    SharedDeviceIdentity published = {};
    published.vendorId = KEYHIVE_VENDOR_ID;
    published.productId = 0x1014;
    published.version = 0x0203;
    std::memcpy(published.manufacturer, u"Maker", sizeof u"Maker");
    std::memcpy(published.product, u"Ticora Timer", sizeof u"Ticora Timer");
    for (uint32_t i = 0; i < SHARED_STRING_UNITS; ++i) published.serialNumber[i] = static_cast<char16_t>(u'A' + i % 26);
    NamedBlock block(SERVICE_BLOCK_NAME, &published, sizeof published);
    ASSERT_TRUE(block.valid());

    SharedDeviceIdentity copy;
    std::memset(&copy, 0xEE, sizeof copy);
    ASSERT_TRUE(platform::realHidBus().readServiceIdentity(copy));
    EXPECT_EQ(std::memcmp(&copy, &published, sizeof copy), 0);
}

// A block shorter than the record is not tested here: wine rounds a
// section up to whole pages and maps it at the record's size, where Windows
// refuses the view.
TEST_F(ServiceBlock, NoBlockGivesNothing) {
    SharedDeviceIdentity copy;
    std::memset(&copy, 0xEE, sizeof copy);
    const SharedDeviceIdentity untouched = copy;
    EXPECT_FALSE(platform::realHidBus().readServiceIdentity(copy));
    EXPECT_EQ(std::memcmp(&copy, &untouched, sizeof copy), 0);
}

}  // namespace
}  // namespace keyhive::test
