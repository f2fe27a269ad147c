// The program's own pictures: committed exactly as tools/art draws them, in the sizes the
// window lays out, and the pointer's white really transparent.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <unistd.h>

#include "ProgramArt.h"
#include "vision/BitmapOps.h"
#include "vision/BmpCodec.h"
#include "vision/FileBytes.h"
#include "vision/Resources.h"

namespace tresmic::art {
namespace {

namespace fs = std::filesystem;

// The pictures the window lays out, by resource id.
std::set<int> ProgramArtIds() {
    std::set<int> ids = {128, 133, 134, 156, 158, 175, 176, 177};
    for (int id = 138; id <= 164; ++id) {
        if (id != 156 && id != 157 && id != 158) {
            ids.insert(id);
        }
    }
    return ids;
}

#if defined(TRESMIC_NO_PROGRAM_ART)
// Without FreeType the pictures cannot be drawn here: the committed ones stand in, which the
// host build checks against the tool.
std::map<int, PixelBuffer> Pictures(std::string* error) {
    std::map<int, PixelBuffer> pictures;
    for (const int id : ProgramArtIds()) {
        const fs::path file =
            fs::path(TRESMIC_SOURCE_DIR) / "res" / "bitmaps" / (std::to_string(id) + ".bmp");
        if (!ReadBmpFile(file.string(), pictures[id], error)) {
            return {};
        }
    }
    return pictures;
}
#else
std::map<int, PixelBuffer> Pictures(std::string* error) {
    return DrawProgramArt(error);
}

TEST(ProgramArt, CommittedFilesAreWhatTheToolDraws) {
    const fs::path out = fs::temp_directory_path() / ("tresmic-skin-" + std::to_string(getpid()));
    fs::remove_all(out);
    std::string error;
    ASSERT_TRUE(WriteProgramArt(out.string(), &error)) << error;
    for (const std::string& file : ProgramArtFiles()) {
        std::vector<uint8_t> made, committed;
        ASSERT_TRUE(ReadFileBytes((out / file).string(), made, &error)) << error;
        ASSERT_TRUE(
            ReadFileBytes((fs::path(TRESMIC_SOURCE_DIR) / file).string(), committed, &error))
            << error;
        EXPECT_EQ(made, committed) << file << ": run tresmic-art --root <source tree>";
    }
    fs::remove_all(out);
}
#endif

TEST(ProgramArt, PicturesHaveTheSizesTheWindowUses) {
    std::string error;
    const auto art = Pictures(&error);
    ASSERT_FALSE(art.empty()) << error;
    std::set<int> ids;
    for (const auto& entry : art) {
        ids.insert(entry.first);
        // The program embeds the committed file; it must be this picture.
        EXPECT_EQ(LoadResourceBitmap(entry.first), entry.second) << entry.first;
    }
    EXPECT_EQ(ids, ProgramArtIds());
    EXPECT_EQ(GetBitmapSize(art.at(156)), (BitmapSize{227, 328}));
    EXPECT_EQ(GetBitmapSize(art.at(158)), (BitmapSize{23, 23}));
    EXPECT_EQ(GetBitmapSize(art.at(128)), (BitmapSize{32, 32}));
    EXPECT_EQ(GetBitmapSize(art.at(133)), (BitmapSize{16, 16}));
    EXPECT_EQ(GetBitmapSize(art.at(134)), (BitmapSize{16, 16}));
    // The editor's picture strips: four frames stacked.
    EXPECT_EQ(GetBitmapSize(art.at(175)), (BitmapSize{23, 21 * 4}));
    EXPECT_EQ(GetBitmapSize(art.at(176)), (BitmapSize{59, 13 * 4}));
    EXPECT_EQ(GetBitmapSize(art.at(177)), (BitmapSize{23, 21 * 4}));
    for (const int id : ProgramArtIds()) {
        if (id >= 138 && id <= 164 && id != 156 && id != 158) {
            EXPECT_EQ(GetBitmapSize(art.at(id)), (BitmapSize{93, 32})) << id;
        }
    }
    // The four faces of one button differ from each other.
    for (const int first : {138, 141, 144, 147, 150, 153}) {
        EXPECT_NE(art.at(first), art.at(first + 1)) << first;
        EXPECT_NE(art.at(first), art.at(first + 2)) << first;
    }
}

TEST(ProgramArt, PointerIsARedTriangleOnTransparentWhite) {
    std::string error;
    const PixelBuffer pointer = Pictures(&error).at(158);
    // Corners and the sides beside the tip are exactly white, so that they are left out.
    for (const auto& [x, y] : {std::pair{0, 0}, {22, 0}, {0, 22}, {22, 22}, {3, 18}, {19, 18}}) {
        EXPECT_EQ(pointer.pixel(x, y), kTransparentColour) << x << "," << y;
    }
    const Colour middle = pointer.pixel(11, 9);
    EXPECT_GT(RedOf(middle), 180);
    EXPECT_LT(GreenOf(middle), 80);
    EXPECT_LT(BlueOf(middle), 80);
    // No near-white fringe: every pixel is either transparent or clearly coloured.
    for (int y = 0; y < pointer.height(); ++y) {
        for (int x = 0; x < pointer.width(); ++x) {
            const Colour c = pointer.pixel(x, y);
            EXPECT_TRUE(c == kTransparentColour || GreenOf(c) < 0xC0) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace tresmic::art
