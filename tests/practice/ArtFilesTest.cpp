// The committed sprites, layout script and templates are exactly what tools/art makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ArtWriter.h"
#include "PracticeSprites.h"
#include "codec/PngCodec.h"
#include "vision/FileBytes.h"
#include "vision/Resources.h"

namespace tresmic::practice {
namespace {

namespace fs = std::filesystem;

// Reads the whole file at path; a failed read records a non-fatal failure naming the path and
// error and still returns the vector, so the caller's comparison runs and reports its own
// mismatch.
std::vector<uint8_t> Bytes(const fs::path& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadFileBytes(path.string(), bytes, &error)) << path << ": " << error;
    return bytes;
}

TEST(PracticeArt, CommittedFilesAreWhatTheToolMakes) {
    // The process id in the directory name keeps two test processes from writing into each other's
    // output, and removing it first clears anything left from an earlier run with the same id.
    const fs::path out = fs::temp_directory_path() / ("tresmic-art-" + std::to_string(getpid()));
    fs::remove_all(out);
    std::string error;
    ASSERT_TRUE(WritePracticeArt(out.string(), &error)) << error;
    const fs::path source(TRESMIC_SOURCE_DIR);
    // Paths relative to out, with '/' separators even on Windows, so they can be compared with the
    // listed names and with the sprite names built below.
    std::set<std::string> made;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (entry.is_regular_file()) {
            made.insert(fs::relative(entry.path(), out).generic_string());
        }
    }
    const std::vector<std::string> listed = PracticeArtFiles();
    // Comparing as sets fails both on a file the tool writes but the list omits and on a listed
    // file the tool does not write; duplicate list entries collapse here.
    EXPECT_EQ(made, std::set<std::string>(listed.begin(), listed.end()));
    for (const std::string& file : listed) {
#if defined(_WIN32)
        // The Windows PNG encoder packs the same pixels into other bytes.
        if (fs::path(file).extension() == ".png") {
            // On Windows a PNG is compared by its decoded pixels rather than its bytes.
            PixelBuffer made_image, committed_image;
            EXPECT_TRUE(ReadPngFile((out / file).string(), made_image, &error)) << error;
            EXPECT_TRUE(ReadPngFile((source / file).string(), committed_image, &error)) << error;
            EXPECT_EQ(made_image, committed_image) << file << " differs from the tool's output";
            continue;
        }
#endif
        // Every other file, and every file off Windows, must match byte for byte.
        EXPECT_EQ(Bytes(out / file), Bytes(source / file))
            << file << " differs from the tool's output: run tresmic-art --root <source tree>";
    }
    // No sprite is left over from an older version of the tool.
    for (const auto& entry : fs::directory_iterator(source / "practice" / "sprites")) {
        // Only the committed sprites directory is scanned, without recursion, and each name is
        // prefixed to match the relative form stored in made.
        EXPECT_TRUE(made.count("practice/sprites/" + entry.path().filename().string()))
            << entry.path();
    }
    // Reached whenever the write succeeded, since every check after the ASSERT above only records
    // failures.
    fs::remove_all(out);
}

// Each row covers an inclusive id range with inclusive width and height bounds; the letter-tile
// row spans ids 179 to 204, 26 templates, each 28 to 31 wide and 22 to 26 high.
TEST(PracticeArt, TemplatesHaveTheReadersIdsAndSizes) {
    struct Size {
        int first_id, last_id, min_w, max_w, min_h, max_h;
    };
    const Size sizes[] = {
        {157, 157, 15, 15, 15, 15},  // board marker
        {996, 996, 7, 7, 25, 25},   {997, 997, 6, 6, 25, 25},
        {998, 998, 7, 7, 23, 23},   {179, 204, 28, 31, 22, 26},  // letter tiles
        {205, 210, 21, 21, 13, 13},                              // OK captions
        {211, 212, 29, 29, 13, 13},                              // start caption
    };
    const auto templates = CutTemplates(DrawSprites());
    // Counts the ids checked: 1 + 1 + 1 + 1 + 26 + 6 + 2 = 38, so the size check below proves the
    // map holds no id outside the table.
    size_t count = 0;
    for (const Size& s : sizes) {
        for (int id = s.first_id; id <= s.last_id; ++id) {
            SCOPED_TRACE(id);
            // ASSERT stops the test here, because at() on a missing id would throw.
            ASSERT_TRUE(templates.count(id));
            const PixelBuffer& t = templates.at(id);
            EXPECT_GE(t.width(), s.min_w);
            EXPECT_LE(t.width(), s.max_w);
            EXPECT_GE(t.height(), s.min_h);
            EXPECT_LE(t.height(), s.max_h);
            // The program embeds the committed file; it must be this template.
            EXPECT_EQ(LoadResourceBitmap(id), t);
            ++count;
        }
    }
    EXPECT_EQ(templates.size(), count);
    // The two shades of each button differ, or the second template would be pointless.
    for (int id : {205, 207, 209, 211}) {
        // Pairs 205/206, 207/208 and 209/210 are the OK captions, 211/212 the start caption.
        EXPECT_NE(templates.at(id), templates.at(id + 1)) << id;
    }
}

TEST(PracticeArt, WordListHoldsSortedWordsOfThreeToSixLetters) {
    // A missing file leaves text empty, and the ASSERT on the count comment then ends the test.
    std::ifstream in(fs::path(TRESMIC_SOURCE_DIR) / "practice" / "words.js");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch count_match;
    // The number in the file's own count comment, checked below against the words actually parsed.
    ASSERT_TRUE(std::regex_search(text, count_match, std::regex("// ([0-9]+) puzzle words")));
    std::vector<std::string> words;
    // Only lines of two-space indent holding a quoted run of lowercase letters and spaces followed
    // by a comma are read; words on any other line go uncounted, which the count check exposes.
    const std::regex line("\n  \"([a-z ]+)\",");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
         it != std::sregex_iterator(); ++it) {
        // Each quoted row may hold several space-separated words.
        std::istringstream row((*it)[1].str());
        for (std::string w; row >> w;) {
            words.push_back(w);
        }
    }
    EXPECT_EQ(words.size(), std::stoul(count_match[1].str()));
    EXPECT_GT(words.size(), 1000u);
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_TRUE(std::regex_match(words[i], std::regex("[a-z]{3,6}"))) << words[i];
        if (i > 0) {
            // Strictly less, across row boundaries too, so the list is sorted and has no
            // duplicate.
            EXPECT_LT(words[i - 1], words[i]);
        }
    }
}

}  // namespace
}  // namespace tresmic::practice
