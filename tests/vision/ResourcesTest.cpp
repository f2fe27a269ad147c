/*
 * Checks where resource bitmaps come from and how they are searched. Loading first looks in a
 * templates folder, if one is set, and otherwise falls back to an embedded set; here the embedded
 * set is swapped for the test set. The fixture starts each test with only embedded pictures and an
 * empty folder under the build directory, and it restores the shipped set afterwards. A folder is
 * read at the moment it is set, so files must be written before SetTemplatesDir or UseTemplatesDir
 * is called. Searches report the needle's centre, or (-1, -1) when nothing is found.
 */
#include "vision/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/Platform.h"
#include "platform/fake/FakeDesktop.h"
#include "vision/BmpCodec.h"
#include "vision/Capture.h"
#include "vision/FileBytes.h"
#include "vision/TemplateSearch.h"

namespace tresmic {

// The bitmaps of tests/data/res/bitmaps, embedded into the tests only.
const EmbeddedBitmapSet& TestBitmaps();

namespace {

// 9001.bmp: a 4 x 2 needle; 9002.bmp: a 16 x 10 grey haystack holding it at offset (10, 4).
constexpr int kNeedleId = 9001;
constexpr int kHaystackId = 9002;

class Resources : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test set must be in place before any load, because the shipped set holds neither
        // test id (see the last test).
        UseEmbeddedBitmaps(TestBitmaps());
        dir_ = std::filesystem::path(TRESMIC_BINARY_DIR) / "resources_test_templates";
        // Removing the folder before creating it clears files left by an earlier run that failed,
        // so a stale 9001.bmp cannot replace the embedded needle.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Clearing the folder before restoring the shipped set keeps a test's replacements from
        // outliving it.
        SetTemplatesDir("");
        UseEmbeddedBitmaps(ShippedBitmaps());
        std::filesystem::remove_all(dir_);
    }
    // For example, 9001 maps to dir_/9001.bmp, the same name that is reported as problems[0].file
    // below.
    std::string PathOf(int id) const { return (dir_ / (std::to_string(id) + ".bmp")).string(); }

    std::filesystem::path dir_;
};

TEST_F(Resources, LoadsEmbeddedBitmapsAndNothingForUnknownIds) {
    const PixelBuffer needle = LoadResourceBitmap(kNeedleId);
    ASSERT_EQ(needle.width(), 4);
    ASSERT_EQ(needle.height(), 2);
    EXPECT_EQ(needle.pixel(0, 0), MakeColour(200, 30, 40));
    EXPECT_EQ(needle.pixel(3, 1), MakeColour(128, 0, 128));
    EXPECT_TRUE(LoadResourceBitmap(9003).empty());
    EXPECT_TRUE(LoadResourceBitmap(-1).empty());

    Point point;
    EXPECT_TRUE(FindInResourceBitmap(kHaystackId, needle, 0, point));
    // The 4 x 2 needle sits at (10, 4), so its centre is (10 + 4/2, 4 + 2/2) = (12, 5).
    EXPECT_EQ(point, (Point{12, 5}));
    EXPECT_FALSE(FindInResourceBitmap(9003, needle, 0, point));
    // A failed search overwrites the point with (-1, -1) rather than leaving the earlier (12, 5).
    EXPECT_EQ(point, (Point{-1, -1}));
}

TEST_F(Resources, FindsResourceTemplatesInWindowAreas) {
    FakeDesktop desktop(100, 100);
    // The window is placed at screen (30, 30), yet the point below is (12, 5): results are in
    // window coordinates.
    const WindowHandle game = desktop.AddWindow(30, 30, LoadResourceBitmap(kHaystackId));
    SetPlatform({&desktop, &desktop});
    const std::optional<WindowSnapshot> frame = TakeSnapshot(game);
    ASSERT_TRUE(frame.has_value());
    Point point;
    // The needle covers x 10..13 and y 4..5, which lies inside the area 8..15 by 2..9.
    EXPECT_TRUE(FindResourceTemplateInArea(*frame, kNeedleId, {8, 2, 15, 9}, 0, point));
    EXPECT_EQ(point, (Point{12, 5}));
    // This area ends at x 9, one column left of the needle.
    EXPECT_FALSE(FindResourceTemplateInArea(*frame, kNeedleId, {0, 0, 9, 9}, 0, point));
    EXPECT_FALSE(FindResourceTemplateInArea(*frame, 9003, {0, 0, 15, 9}, 0, point));
    EXPECT_EQ(point, (Point{-1, -1}));
    // The fake desktop is destroyed when the test ends, so the platform must not keep pointing at
    // it.
    SetPlatform({});
}

TEST_F(Resources, TemplatesFolderReplacesEmbeddedBitmaps) {
    PixelBuffer replacement(4, 2);
    replacement.fill(0x0000FF);
    PixelBuffer any_size(2, 2);
    any_size.fill(0x00FF00);
    ASSERT_TRUE(WriteBmpFile(PathOf(kNeedleId), replacement, nullptr));
    ASSERT_TRUE(WriteBmpFile(PathOf(9100), any_size, nullptr));  // no embedded 9100
    // Five bytes that begin with the BMP signature but are too short to decode; the load below
    // falls back to the embedded 16 x 10 picture.
    const uint8_t junk[] = {'B', 'M', 0, 0, 1};
    ASSERT_TRUE(WriteFileBytes(PathOf(kHaystackId), junk, sizeof junk, nullptr));

    SetTemplatesDir(dir_.string());
    EXPECT_EQ(TemplatesDir(), dir_.string());
    EXPECT_EQ(LoadResourceBitmap(kNeedleId), replacement);
    // An id with no embedded bitmap takes the folder's file at whatever size it has; once the
    // folder is cleared, that id loads empty.
    EXPECT_EQ(LoadResourceBitmap(9100), any_size);
    EXPECT_EQ(LoadResourceBitmap(kHaystackId).width(), 16);  // bad file: the embedded one

    SetTemplatesDir("");
    EXPECT_EQ(LoadResourceBitmap(kNeedleId).width(), 4);
    EXPECT_TRUE(LoadResourceBitmap(9100).empty());
}

TEST_F(Resources, AFileOfAnotherSizeThanTheEmbeddedBitmapIsPassedOver) {
    PixelBuffer wrong(2, 2);
    wrong.fill(0x0000FF);
    // The embedded needle is 4 x 2, so this 2 x 2 file is ignored and the embedded pixels come
    // back.
    ASSERT_TRUE(WriteBmpFile(PathOf(kNeedleId), wrong, nullptr));
    SetTemplatesDir(dir_.string());
    const PixelBuffer needle = LoadResourceBitmap(kNeedleId);
    EXPECT_EQ(needle.width(), 4);
    EXPECT_EQ(needle.pixel(0, 0), MakeColour(200, 30, 40));
}

TEST_F(Resources, UsingAFolderReadsItNowAndNamesEveryFilePassedOver) {
    PixelBuffer replacement(4, 2);
    replacement.fill(0x0000FF);
    ASSERT_TRUE(WriteBmpFile(PathOf(kNeedleId), replacement, nullptr));
    ASSERT_TRUE(WriteBmpFile(PathOf(kHaystackId), replacement, nullptr));  // not 16 x 10
    const TemplatesDirReport report = UseTemplatesDir(dir_.string());
    EXPECT_FALSE(report.folder_missing);
    // Only 9001 counts as replaced: 9002 matched on format but not on size.
    EXPECT_EQ(report.replaced, std::vector<int>{kNeedleId});
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_EQ(report.problems[0].id, kHaystackId);
    EXPECT_EQ(report.problems[0].file, "9002.bmp");
    EXPECT_EQ(report.problems[0].reason, "4 x 2 pixels, not 16 x 10");
    // Read at once: a file changed afterwards is not seen until the folder is used again.
    const uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'b', 'm', 'p'};
    ASSERT_TRUE(WriteFileBytes(PathOf(kNeedleId), junk, sizeof junk, nullptr));
    EXPECT_EQ(LoadResourceBitmap(kNeedleId), replacement);
    const TemplatesDirReport again = UseTemplatesDir(dir_.string());
    EXPECT_TRUE(again.replaced.empty());
    ASSERT_EQ(again.problems.size(), 2u);
    EXPECT_EQ(again.problems[0].id, kNeedleId);
    // Comparing rfind at position 0 with 0 checks only that the reason starts with this text.
    EXPECT_EQ(again.problems[0].reason.rfind("not a BMP file", 0), 0u) << again.problems[0].reason;
    EXPECT_EQ(LoadResourceBitmap(kNeedleId).pixel(0, 0), MakeColour(200, 30, 40));

    const TemplatesDirReport missing = UseTemplatesDir((dir_ / "no-such-folder").string());
    EXPECT_TRUE(missing.folder_missing);
    // An empty path clears the folder and reports no problems.
    EXPECT_TRUE(UseTemplatesDir("").problems.empty());
    EXPECT_EQ(TemplatesDir(), "");
}

TEST_F(Resources, AFolderIsReadAgainOnlyWhenSetAgain) {
    // The folder is still empty when it is set, so the embedded needle loads here, trailing slash
    // or not.
    SetTemplatesDir(dir_.string() + "/");
    EXPECT_EQ(LoadResourceBitmap(kNeedleId).width(), 4);
    PixelBuffer replacement(4, 2);
    replacement.fill(0x00FFFF);
    ASSERT_TRUE(WriteBmpFile(PathOf(kNeedleId), replacement, nullptr));
    EXPECT_NE(LoadResourceBitmap(kNeedleId), replacement);
    // Setting the same path again is enough to read the folder anew and pick up the file written
    // since.
    SetTemplatesDir(dir_.string() + "/");
    EXPECT_EQ(LoadResourceBitmap(kNeedleId), replacement);
}

TEST(ShippedBitmaps, DecodeAndHoldNoTestPicture) {
    const EmbeddedBitmapSet& set = ShippedBitmaps();
    std::set<int> ids;
    for (size_t i = 0; i < set.count; ++i) {
        const EmbeddedBitmap& b = set.bitmaps[i];
        PixelBuffer image;
        std::string error;
        EXPECT_TRUE(DecodeBmp(b.data, b.size, image, &error)) << b.id << ": " << error;
        // A strict "less than" rejects duplicate ids as well as ids out of order.
        EXPECT_TRUE(i == 0 || set.bitmaps[i - 1].id < b.id) << "not sorted at " << b.id;
        ids.insert(b.id);
    }
    EXPECT_EQ(ids.count(kNeedleId) + ids.count(kHaystackId), 0u);
}

}  // namespace
}  // namespace tresmic
