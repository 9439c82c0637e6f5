/*
 * Checks how usbWriteImage and usbWriteBitmap turn a column image or a bitmap band into 0x92
 * blocks, and which arguments they refuse. Each parameterised case gives the block headers, or the
 * column and row counts, that the device must see. takeBlocks splits the captured output into
 * blocks, and the blocks' data joined in order must equal the expected image. Bitmap cases run
 * once per storage kind of the platform, and expectedColumns rebuilds the expected top-down column
 * bytes from the same asymmetric picture. Refusal tests also check that no output report was sent
 * at all.
 */
#include <string>

#include "counting_bytes.h"
#include "images_test_bitmap.h"
#include "keyboard_fixture.h"

namespace keyhive::test {
namespace {

// ---- usbWriteImage ----

struct ImageCase {
    const char* name;
    uint8_t x, y, columns, height;
    std::vector<std::pair<uint8_t, uint8_t>> blocks;  // x and column count of each block
};

// Each block holds only whole columns and at most 59 data bytes. Height 16 gives 2 bytes a column,
// so 29 columns (58 bytes) fit and 100 columns go as 29, 29, 29 and 13. Height 248 gives 31 bytes
// a column, so each block holds one column, and x wraps from 255 to 0 as a uint8_t.
const ImageCase imageCases[] = {
    {"OneBlock", 5, 0, 10, 8, {{5, 10}}},
    {"Height16CutInto29s", 10, 16, 100, 16, {{10, 29}, {39, 29}, {68, 29}, {97, 13}}},
    {"SevenBytesPerColumn", 0, 8, 9, 56, {{0, 8}, {8, 1}}},
    {"TallestColumnsOnePerBlockXWraps", 254, 0, 3, 248, {{254, 1}, {255, 1}, {0, 1}}},
    {"ExactlyFullBlocks", 0, 0, 118, 8, {{0, 59}, {59, 59}}},
};

class ImageSlicingTest : public KeyboardTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageSlicingTest, CutsWholeColumnsIntoBlocks) {
    const ImageCase& c = GetParam();
    // The height is a multiple of 8 in every case, each byte holding 8 lines of one column.
    const size_t columnBytes = c.height / 8;
    const Bytes image = counting(c.columns * columnBytes, 1);

    ASSERT_EQ(usbWriteImage(c.x, c.y, c.columns, c.height, image.data()), 1);

    // Headers are four bytes long, and the third byte counts columns of columnBytes bytes each,
    // matching the header check below.
    const auto blocks = takeBlocks(4, 2, columnBytes);
    ASSERT_EQ(blocks.size(), c.blocks.size());
    Bytes sent;
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(blocks[i].command, 0x92);
        EXPECT_EQ(blocks[i].header, (Bytes{c.blocks[i].first, c.y, c.blocks[i].second, c.height}));
        sent.insert(sent.end(), blocks[i].data.begin(), blocks[i].data.end());
    }
    // Joined in block order, the data must be the whole image, so no byte may be lost, repeated or
    // reordered across blocks.
    EXPECT_EQ(sent, image);
}

INSTANTIATE_TEST_SUITE_P(Images, ImageSlicingTest, ::testing::ValuesIn(imageCases),
                         [](const ::testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

TEST_F(KeyboardTest, ImageArgumentsOffTheByteGridAreRefused) {
    const Bytes image(64, 0xFF);
    struct Case {
        const char* what;
        uint8_t y, columns, height;
        const uint8_t* data;
    } cases[] = {
        {"y 4", 4, 1, 8, image.data()},          {"height 12", 0, 1, 12, image.data()},
        {"height 0", 0, 1, 0, image.data()},      {"no columns", 0, 0, 8, image.data()},
        {"no data", 0, 1, 8, nullptr},
    };
    // Every case is either off the 8-line grid or empty. The count after the loop checks that none
    // of them sent anything.
    for (const Case& c : cases) {
        EXPECT_EQ(usbWriteImage(0, c.y, c.columns, c.height, c.data), 0) << c.what;
    }
    EXPECT_EQ(device().outputReportCount(), 0u);
}

// ---- usbWriteBitmap ----

// The column image the device must receive: each column from the band's
// top line down, the band being `rows` lines from `firstLine` counted from
// the bottom of a picture `height` lines high.
Bytes expectedColumns(const Pixels& pixels, int height, int firstColumn, int firstLine, int columns, int rows) {
    // rows is a multiple of 8 for every call, so each column is rows / 8 whole bytes.
    Bytes image(static_cast<size_t>(columns * rows / 8), 0);
    const int bandTop = height - firstLine - rows;
    for (int i = 0; i < columns; ++i) {
        for (int t = 0; t < rows; ++t) {
            if (!pixels(firstColumn + i, bandTop + t)) continue;
            // Bits run column after column, each column from its top line, most significant bit
            // first, so bit k is line t of column i.
            const int k = i * rows + t;
            image[k / 8] |= static_cast<uint8_t>(0x80 >> (k % 8));
        }
    }
    return image;
}

struct BitmapCase {
    const char* name;
    int width, height;
    uint8_t x, y, columns, rows;
    int32_t firstColumn, firstLine;
    int sentColumns, sentRows;
};

// Row count 0 takes the whole 8s from firstLine to the top, capped at 232: 100 - 3 = 97 lines give
// 96, and 300 lines give 232, as does an asked 240. Column count 0 takes the rest to the right
// edge, capped at 255: 50 - 45 gives 5, and 400 - 10 = 390 gives 255.
const BitmapCase bitmapCases[] = {
    {"WholePicture", 20, 16, 3, 8, 20, 16, 0, 0, 20, 16},
    {"InnerBand", 37, 45, 0, 0, 11, 24, 13, 5, 11, 24},
    {"BandAtTheTopRightCorner", 37, 45, 0, 0, 7, 8, 30, 37, 7, 8},
    {"RowCount0TakesWhole8sToTheTop", 30, 100, 0, 0, 30, 0, 0, 0, 30, 96},
    {"RowCount0From3", 30, 100, 0, 0, 30, 0, 0, 3, 30, 96},
    {"RowCount0CappedAt232", 10, 300, 0, 0, 10, 0, 0, 0, 10, 232},
    {"RowCountAbove232Becomes232", 10, 300, 0, 0, 10, 240, 0, 50, 10, 232},
    {"ColumnCount0CappedAt255", 400, 8, 0, 0, 0, 8, 10, 0, 255, 8},
    {"ColumnCount0TakesTheRest", 50, 8, 0, 0, 0, 8, 45, 0, 5, 8},
};

struct StoredBitmapCase {
    BitmapCase bitmap;
    Storage storage;
};

// Builds one case per bitmap case and platform storage kind, and the instantiation below names
// each case by both.
std::vector<StoredBitmapCase> storedBitmapCases() {
    std::vector<StoredBitmapCase> cases;
    for (Storage storage : storagesOfThisPlatform())
        for (const BitmapCase& c : bitmapCases) cases.push_back({c, storage});
    return cases;
}

class BitmapPlacementTest : public KeyboardTest, public ::testing::WithParamInterface<StoredBitmapCase> {};

TEST_P(BitmapPlacementTest, SendsTheBandAsTopDownColumns) {
    const BitmapCase& c = GetParam().bitmap;
    TestBitmap bitmap(c.width, c.height, GetParam().storage, asymmetric);
    ASSERT_NE(bitmap.handle(), nullptr);

    ASSERT_EQ(usbWriteBitmap(c.x, c.y, c.columns, c.rows, bitmap.handle(), c.firstColumn, c.firstLine), 1);

    // Each column is sentRows / 8 bytes.
    const auto blocks = takeBlocks(4, 2, c.sentRows / 8);
    ASSERT_FALSE(blocks.empty());
    Bytes sent;
    int columns = 0;
    for (const auto& block : blocks) {
        EXPECT_EQ(block.command, 0x92);
        // Each block starts where the previous one ended, so x advances by the column counts
        // summed so far, wrapping modulo 256 like the header byte.
        EXPECT_EQ(block.header[0], static_cast<uint8_t>(c.x + columns));
        EXPECT_EQ(block.header[1], c.y);
        EXPECT_EQ(block.header[3], c.sentRows);
        columns += block.header[2];
        sent.insert(sent.end(), block.data.begin(), block.data.end());
    }
    EXPECT_EQ(columns, c.sentColumns);
    EXPECT_EQ(sent, expectedColumns(asymmetric, c.height, c.firstColumn, c.firstLine, c.sentColumns, c.sentRows));
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, BitmapPlacementTest, ::testing::ValuesIn(storedBitmapCases()),
                         [](const ::testing::TestParamInfo<StoredBitmapCase>& info) {
                             return storageName(info.param.storage) + info.param.bitmap.name;
                         });

TEST_F(KeyboardTest, BitmapRectanglesThatLeaveThePictureAreRefused) {
    TestBitmap bitmap(40, 24, Storage::BottomUp, asymmetric);
    ASSERT_NE(bitmap.handle(), nullptr);
    // The cases use the 40 x 24 picture. 30 + 11 columns reach 41, and 10 + 16 lines reach 26.
    // With row count 0, a first line of 20 leaves only 4 lines, less than one whole 8.
    struct Case {
        const char* what;
        uint8_t y, columns, rows;
        int32_t firstColumn, firstLine;
    } cases[] = {
        {"y 4", 4, 8, 8, 0, 0},
        {"row count 12", 0, 8, 12, 0, 0},
        {"first column at the width", 0, 0, 8, 40, 0},
        {"columns past the right edge", 0, 11, 8, 30, 0},
        {"first line at the height", 0, 8, 0, 0, 24},
        {"lines past the top", 0, 8, 16, 0, 10},
        {"negative first column", 0, 8, 8, -1, 0},
        {"negative first line", 0, 8, 8, 0, -8},
        {"fewer than 8 lines to the top", 0, 8, 0, 0, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(usbWriteBitmap(0, c.y, c.columns, c.rows, bitmap.handle(), c.firstColumn, c.firstLine), 0)
            << c.what;
    }
    EXPECT_EQ(usbWriteBitmap(0, 0, 8, 8, nullptr, 0, 0), 0) << "no bitmap";
    EXPECT_EQ(device().outputReportCount(), 0u);
}

#if !defined(_WIN32)
TEST_F(KeyboardTest, MalformedBitmapRecordsAreRefused) {
    const Bytes bits(64, 0xFF);
    // Each record holds width, height and bits. TestBitmap marks top-down rows with a negative
    // height, so the malformed cases here are width -8, a zero width or height, null bits and an
    // INT32_MIN height.
    const KhBitmapRecord records[] = {
        {0, 8, bits.data()}, {-8, 8, bits.data()}, {8, 0, bits.data()}, {8, 8, nullptr}, {8, INT32_MIN, bits.data()},
    };
    for (const KhBitmapRecord& record : records) {
        // Column and row counts of 0 would take the whole picture, so only the record itself can
        // cause the refusal.
        EXPECT_EQ(usbWriteBitmap(0, 0, 0, 0, &record, 0, 0), 0) << record.width << " x " << record.height;
        EXPECT_EQ(usbWriteKeyBitmap(&record, nullptr, 0, 0), 0) << record.width << " x " << record.height;
    }
    EXPECT_EQ(device().outputReportCount(), 0u);
}
#endif

TEST_F(KeyboardTest, BitmapFailsWithoutASession) {
    TestBitmap bitmap(16, 8, Storage::BottomUp, asymmetric);
    // The bitmap is valid, so the refusal must come from the closed session.
    usbClose();
    EXPECT_EQ(usbWriteBitmap(0, 0, 16, 8, bitmap.handle(), 0, 0), 0);
    EXPECT_EQ(device().outputReportCount(), 0u);
}

}  // namespace
}  // namespace keyhive::test
