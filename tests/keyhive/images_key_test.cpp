/*
 * Checks usbWriteKeyBitmap, sendKeyImage and the key colour and brightness exports against the
 * reports they must send. A key bitmap becomes a 64 x 32 one-bit image, with the picture's
 * top-left corner laid over a fill. It goes out as five 0x95 blocks, followed by any trailing data
 * in 0x96 reports, and expectedKeyImage and joinKeyImageBlocks rebuild and join that image for
 * comparison. Colour and brightness data go out in pieces that each repeat the leading values. The
 * last test stalls the simulated writes to show that each multi-block export returns failure at
 * the first block it cannot hand over, while the session stays connected.
 */
#include <string>

#include "counting_bytes.h"
#include "images_test_bitmap.h"
#include "key_image.h"
#include "keyboard_fixture.h"

namespace keyhive::test {
namespace {

// ---- usbWriteKeyBitmap ----

// 32 rows of 64 pixels, top row first: the picture's top left corner, the
// fill where the picture does not reach.
Bytes expectedKeyImage(const Pixels& pixels, int width, int height, bool fill) {
    // A row of 64 pixels makes 8 bytes, so 32 rows make 256 bytes, each byte most significant bit
    // first.
    Bytes image(256, 0);
    for (int r = 0; r < 32; ++r) {
        for (int q = 0; q < 64; ++q) {
            // A picture larger than 64 x 32 contributes only its top-left corner. A smaller one
            // leaves the fill everywhere to its right or below it.
            const bool inside = q < width && r < height;
            if (inside ? pixels(q, r) : fill) image[(r * 64 + q) / 8] |= static_cast<uint8_t>(0x80 >> (q % 8));
        }
    }
    return image;
}

// The 0x95 blocks of one key image: rows 0, 7, 14, 21, 28 in blocks of 7,
// 7, 7, 7 and 4; returns their rows joined.
Bytes joinKeyImageBlocks(const std::vector<Block>& blocks) {
    // 7 rows of 8 bytes make 56 data bytes a block, and 4 x 7 + 4 gives the 32 rows.
    const uint8_t firstRows[] = {0, 7, 14, 21, 28};
    const uint8_t counts[] = {7, 7, 7, 7, 4};
    Bytes joined;
    EXPECT_EQ(blocks.size(), 5u);
    // The loop stops at 5 even when more blocks came, so a wrong count is reported once by the
    // check above and the join keeps at most five blocks.
    for (size_t i = 0; i < blocks.size() && i < 5; ++i) {
        EXPECT_EQ(blocks[i].command, 0x95);
        EXPECT_EQ(blocks[i].header, (Bytes{0, firstRows[i], 64, counts[i]})) << "block " << i;
        joined.insert(joined.end(), blocks[i].data.begin(), blocks[i].data.end());
    }
    return joined;
}

struct KeyBitmapCase {
    const char* name;
    int width, height;
    bool fill;
    Storage storage;
};

std::vector<KeyBitmapCase> keyBitmapCases() {
    // The storage left empty here is set to each platform kind in the loop below.
    const KeyBitmapCase shapes[] = {
        {"SmallFilled", 40, 20, true, {}},
        {"SmallUnfilled", 40, 20, false, {}},
        {"ExactFit", 64, 32, false, {}},
        {"TopLeftOfALargerPicture", 100, 50, true, {}},
        {"OnePixelHigh", 8, 1, true, {}},
    };
    std::vector<KeyBitmapCase> cases;
    for (Storage storage : storagesOfThisPlatform()) {
        for (KeyBitmapCase c : shapes) {
            c.storage = storage;
            cases.push_back(c);
        }
    }
    return cases;
}

class KeyBitmapTest : public KeyboardTest, public ::testing::WithParamInterface<KeyBitmapCase> {};

TEST_P(KeyBitmapTest, SendsTheTopLeftCornerOverTheFill) {
    const KeyBitmapCase& c = GetParam();
    TestBitmap bitmap(c.width, c.height, c.storage, asymmetric);
    ASSERT_NE(bitmap.handle(), nullptr);

    // No trailing data is sent, and the last argument is the fill flag.
    ASSERT_EQ(usbWriteKeyBitmap(bitmap.handle(), nullptr, 0, c.fill ? 1 : 0), 1);

    // Key image headers are four bytes, and the fourth byte counts rows of 8 bytes each.
    EXPECT_EQ(joinKeyImageBlocks(takeBlocks(4, 3, 8)), expectedKeyImage(asymmetric, c.width, c.height, c.fill));
}

INSTANTIATE_TEST_SUITE_P(KeyBitmaps, KeyBitmapTest, ::testing::ValuesIn(keyBitmapCases()),
                         [](const ::testing::TestParamInfo<KeyBitmapCase>& info) {
                             return storageName(info.param.storage) + info.param.name;
                         });

// The picture is blank, so every set bit of the image is the fill.
TEST_F(KeyboardTest, KeyBitmapFillCoversWhatThePictureDoesNot) {
    TestBitmap bitmap(40, 20, Storage::BottomUp, [](int, int) { return false; });
    // 0x100 still counts as fill. The expected set bits below cover everything outside 40 x 20, so
    // the flag is not taken by its low byte alone.
    ASSERT_EQ(usbWriteKeyBitmap(bitmap.handle(), nullptr, 0, 0x100), 1);
    const Bytes image = joinKeyImageBlocks(takeBlocks(4, 3, 8));
    ASSERT_EQ(image.size(), 256u);
    for (int r = 0; r < 32; ++r) {
        for (int q = 0; q < 64; ++q) {
            const bool set = (image[(r * 64 + q) / 8] & (0x80 >> (q % 8))) != 0;
            EXPECT_EQ(set, q >= 40 || r >= 20) << "row " << r << ", column " << q;
        }
    }
}

TEST_F(KeyboardTest, KeyBitmapTrailingDataFollowsInBlocksOf62) {
    TestBitmap bitmap(64, 32, Storage::TopDown, asymmetric);
    // Trailing data follows the five image reports in pieces of at most 62 bytes. 130 bytes go as
    // 62, 62 and 6, and 0 bytes add no report.
    for (const uint32_t length : {0u, 1u, 62u, 130u}) {
        SCOPED_TRACE(length);
        const Bytes trailing = counting(length, 0x30);
        ASSERT_EQ(usbWriteKeyBitmap(bitmap.handle(), trailing.data(), length, 0), 1);
        const auto reports = takeReports();
        ASSERT_GE(reports.size(), 5u);
        Bytes sent;
        for (size_t i = 5; i < reports.size(); ++i) {
            // In each report, byte 1 is the command, byte 2 the piece length, and the data starts
            // at byte 3.
            EXPECT_EQ(reports[i][1], 0x96);
            const uint8_t n = reports[i][2];
            EXPECT_EQ(n, std::min<uint32_t>(62, length - static_cast<uint32_t>(sent.size())));
            sent.insert(sent.end(), reports[i].begin() + 3, reports[i].begin() + 3 + n);
        }
        EXPECT_EQ(sent, trailing);
    }
}

TEST_F(KeyboardTest, KeyBitmapRefusalsSendNothing) {
    TestBitmap bitmap(16, 16, Storage::BottomUp, asymmetric);
    EXPECT_EQ(usbWriteKeyBitmap(nullptr, nullptr, 0, 1), 0);
    // A nonzero trailing length without trailing data is refused, just like a missing bitmap.
    EXPECT_EQ(usbWriteKeyBitmap(bitmap.handle(), nullptr, 4, 1), 0);
    EXPECT_EQ(device().outputReportCount(), 0u);
    usbClose();
    EXPECT_EQ(usbWriteKeyBitmap(bitmap.handle(), nullptr, 0, 1), 0);
}

// ---- the key image sender ----

TEST_F(KeyboardTest, KeyImageBlocksHoldWholeRowsAndTheRowWraps) {
    const Bytes image = counting(40 * 2, 1);
    // 16 pixels wide make 2 bytes a row, so 29 rows (58 bytes) fit one block and 40 rows go as 29
    // and 11. The second block's row is 250 + 29 = 279, which wraps to 23.
    ASSERT_EQ(sendKeyImage(8, 250, 16, 40, image.data(), nullptr, 0), 1);
    const auto blocks = takeBlocks(4, 3, 2);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].header, (Bytes{8, 250, 16, 29}));
    EXPECT_EQ(blocks[1].header, (Bytes{8, 23, 16, 11}));
    Bytes sent = blocks[0].data;
    sent.insert(sent.end(), blocks[1].data.begin(), blocks[1].data.end());
    EXPECT_EQ(sent, image);
}

TEST_F(KeyboardTest, KeyImageArgumentsOffTheByteGridAreRefused) {
    const Bytes image(256, 0xFF);
    struct Case {
        const char* what;
        uint8_t x, width, rows;
    } cases[] = {
        {"x 4", 4, 64, 32}, {"width 12", 0, 12, 32}, {"width 0", 0, 0, 32}, {"no rows", 0, 64, 0},
    };
    // x and width must lie on the 8-pixel grid, and neither width nor rows may be zero.
    for (const Case& c : cases) EXPECT_EQ(sendKeyImage(c.x, 0, c.width, c.rows, image.data(), nullptr, 0), 0) << c.what;
    EXPECT_EQ(device().outputReportCount(), 0u);
}

// ---- key colours and brightness ----

struct PiecesCase {
    const char* name;
    uint32_t length;
    bool brightness;
    std::vector<uint8_t> pieces;
};

// A background piece carries three colour bytes, a count and up to 59 data bytes, so 130 bytes go
// as 59, 59 and 12. A brightness piece carries one value and up to 61 data bytes, so 130 bytes go
// as 61, 61 and 8.
const PiecesCase piecesCases[] = {
    {"BackgroundIn59s", 130, false, {59, 59, 12}},
    {"BackgroundOnePiece", 59, false, {59}},
    {"BrightnessIn61s", 130, true, {61, 61, 8}},
    {"BrightnessOnePiece", 1, true, {1}},
};

class KeyColourTest : public KeyboardTest, public ::testing::WithParamInterface<PiecesCase> {};

TEST_P(KeyColourTest, EveryPieceCarriesTheLeadingValues) {
    const PiecesCase& c = GetParam();
    const Bytes data = counting(c.length, 0x80);
    const Bytes lead = c.brightness ? Bytes{0xB1} : Bytes{0xA1, 0xA2, 0xA3};
    ASSERT_EQ(c.brightness ? usbSetKeyBrightness(0xB1, data.data(), c.length)
                           : usbSetKeyBackgroundColor(0xA1, 0xA2, 0xA3, data.data(), c.length),
              1);

    // A header is the leading values followed by the piece's count, which counts single bytes.
    const auto blocks = takeBlocks(lead.size() + 1, lead.size(), 1);
    ASSERT_EQ(blocks.size(), c.pieces.size());
    Bytes sent;
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i].command, c.brightness ? 0x98 : 0x97);
        Bytes header = lead;
        header.push_back(c.pieces[i]);
        EXPECT_EQ(blocks[i].header, header);
        sent.insert(sent.end(), blocks[i].data.begin(), blocks[i].data.end());
    }
    EXPECT_EQ(sent, data);
}

INSTANTIATE_TEST_SUITE_P(KeyColours, KeyColourTest, ::testing::ValuesIn(piecesCases),
                         [](const ::testing::TestParamInfo<PiecesCase>& info) { return info.param.name; });

// Nothing to send is done at once, session or not.
TEST_F(KeyboardTest, KeyColoursWithoutDataSendNothing) {
    for (const bool open : {true, false}) {
        if (!open) usbClose();
        // A zero length returns 1 with null data, even after usbClose.
        EXPECT_EQ(usbSetKeyBackgroundColor(1, 2, 3, nullptr, 0), 1) << open;
        EXPECT_EQ(usbSetKeyBrightness(1, nullptr, 0), 1) << open;
    }
    EXPECT_EQ(device().outputReportCount(), 0u);
}

TEST_F(KeyboardTest, KeyColoursRefuseMissingDataAndAClosedSession) {
    // A nonzero length without data is refused while the session is open, and valid data is
    // refused once the session is closed.
    EXPECT_EQ(usbSetKeyBackgroundColor(1, 2, 3, nullptr, 5), 0);
    EXPECT_EQ(usbSetKeyBrightness(1, nullptr, 5), 0);
    usbClose();
    const Bytes data(5, 1);
    EXPECT_EQ(usbSetKeyBackgroundColor(1, 2, 3, data.data(), 5), 0);
    EXPECT_EQ(usbSetKeyBrightness(1, data.data(), 5), 0);
    EXPECT_EQ(device().outputReportCount(), 0u);
}

// ---- every multi-block export stops at the first block it cannot hand over ----

TEST_F(KeyboardTest, MultiBlockWritesStopAtTheFirstFailure) {
    TestBitmap bitmap(64, 32, Storage::BottomUp, asymmetric);
    const Bytes data = counting(200, 0);
    struct Case {
        const char* what;
        std::function<int()> send;
    } cases[] = {
        {"image", [&] { return usbWriteImage(0, 0, 100, 16, data.data()); }},
        {"bitmap", [&] { return usbWriteBitmap(0, 0, 64, 32, bitmap.handle(), 0, 0); }},
        {"key bitmap", [&] { return usbWriteKeyBitmap(bitmap.handle(), data.data(), 100, 0); }},
        {"key background", [&] { return usbSetKeyBackgroundColor(1, 2, 3, data.data(), 130); }},
        {"key brightness", [&] { return usbSetKeyBrightness(1, data.data(), 130); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first block stays in flight, so the second finds no report.
        device().setWritesStall(true);
        EXPECT_EQ(c.send(), 0);
        device().setWritesStall(false);
        // Releasing the stalled write lets the first block arrive, so exactly one report is
        // captured before the next case.
        device().releaseStalledWrites();
        EXPECT_EQ(takeReports().size(), 1u);
        // A failed hand-over ends only that call, and the session stays connected.
        EXPECT_EQ(usbIsConnected(), 1);
    }
}

}  // namespace
}  // namespace keyhive::test
