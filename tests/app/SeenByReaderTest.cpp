/*
 * Tests saving what the reader sees. FreeSeenNames picks the first base name, tresmic-seen, then
 * tresmic-seen-2 and so on, for which neither the .png nor the .txt file exists.
 * SaveWhatTresmicSees encodes the picture through the given encoder and writes it beside an
 * explanation text, returning done, the files and a message. The fake encoder writes the picture's
 * size as text, so a test can tell from the bytes which picture went where.
 */
#include "app/SeenByReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"

namespace tresmic {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using testing::WriteBytes;

// Stands in for the codec: the picture's size as text, or a failure.
PngEncoder FakeEncoder(bool works = true) {
    // Fills out and returns true, or sets the error and returns false; the save's failure message
    // quotes that error.
    return [works](const PixelBuffer& image, std::vector<std::uint8_t>& out, std::string* error) {
        if (!works) {
            *error = "no codec";
            return false;
        }
        const std::string text =
            "PNG " + std::to_string(image.width()) + "x" + std::to_string(image.height());
        out.assign(text.begin(), text.end());
        return true;
    };
}

TEST(SeenByReader, NamesAreTheProgramsOwnAndNeverOnesAlreadyThere) {
    ScratchDir dir;
    const std::string folder = dir.path().string();
    struct Case {
        std::vector<std::string> present;
        std::string expected;  // the base name chosen
    };
    // Either extension taken makes a name busy, and a later name that is taken does not block an
    // earlier free one.
    for (const Case& c : {
             Case{{}, "tresmic-seen"},
             Case{{"tresmic-seen.png"}, "tresmic-seen-2"},
             Case{{"tresmic-seen.txt"}, "tresmic-seen-2"},
             Case{{"tresmic-seen.png", "tresmic-seen-2.txt"}, "tresmic-seen-3"},
             Case{{"other.png", "tresmic-seen-2.png"}, "tresmic-seen"},
         }) {
        SCOPED_TRACE(c.expected);
        // Emptied and made again per case, so each case sees only its own files.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        for (const std::string& name : c.present) {
            WriteBytes(dir.file(name), "x");
        }
        const std::optional<SeenFiles> names = FreeSeenNames(folder);
        ASSERT_TRUE(names);
        EXPECT_EQ(names->picture, dir.file(c.expected + ".png"));
        EXPECT_EQ(names->text, dir.file(c.expected + ".txt"));
    }
    WriteBytes(dir.file("tresmic-seen.png"), "x");
    WriteBytes(dir.file("tresmic-seen-2.png"), "x");
    WriteBytes(dir.file("tresmic-seen-3.png"), "x");
    // With a limit of 3 and all three candidate names taken, no name is returned.
    EXPECT_FALSE(FreeSeenNames(folder, 3));
}

TEST(SeenByReader, ASaveWritesThePictureAndTheTextAndASecondOneKeepsTheFirst) {
    ScratchDir dir;
    const std::string folder = dir.path().string();
    // The text file holds the explanation and names the picture file, and the message names both
    // files.
    const SeenSaveResult first =
        SaveWhatTresmicSees(folder, PixelBuffer(4, 3), "Game window: none found\n", FakeEncoder());
    ASSERT_TRUE(first.done) << first.text;
    EXPECT_EQ(ReadBytes(dir.file("tresmic-seen.png")), "PNG 4x3");
    const std::string text = ReadBytes(dir.file("tresmic-seen.txt"));
    EXPECT_NE(text.find("Game window: none found\n"), std::string::npos) << text;
    EXPECT_NE(text.find("tresmic-seen.png"), std::string::npos) << text;
    EXPECT_EQ(first.text, "Saved " + dir.file("tresmic-seen.png") + " and " +
                              dir.file("tresmic-seen.txt"));

    // The second save takes the next free name and leaves the first pair untouched.
    const SeenSaveResult second =
        SaveWhatTresmicSees(folder, PixelBuffer(2, 2), "later\n", FakeEncoder());
    ASSERT_TRUE(second.done);
    EXPECT_EQ(second.files.picture, dir.file("tresmic-seen-2.png"));
    EXPECT_EQ(ReadBytes(dir.file("tresmic-seen.png")), "PNG 4x3");
    EXPECT_EQ(ReadBytes(dir.file("tresmic-seen.txt")), text);
}

TEST(SeenByReader, WhatCannotBeSavedSaysSoAndWritesNothing) {
    ScratchDir dir;
    const std::string folder = dir.path().string();
    struct Case {
        const char* what;
        std::string folder;
        bool encoder_works;
        std::string expected;
    };
    // The empty folder shows up as two spaces in the message; the codec case fails before anything
    // is written, text file included.
    for (const Case& c : {
             Case{"no folder", dir.file("missing"), true,
                  "Not saved: " + dir.file("missing") + " is no folder"},
             Case{"no folder chosen", "", true, "Not saved:  is no folder"},
             Case{"no codec", folder, false, "Not saved: the picture could not be made (no codec)"},
         }) {
        SCOPED_TRACE(c.what);
        const SeenSaveResult result =
            SaveWhatTresmicSees(c.folder, PixelBuffer(2, 2), "why\n", FakeEncoder(c.encoder_works));
        EXPECT_FALSE(result.done);
        EXPECT_EQ(result.text, c.expected);
    }
    // None of the failed saves left a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(SeenByReader, BeforeAnySnapshotOnlyTheExplanationIsSaved) {
    ScratchDir dir;
    // A source with an empty picture and a function giving the explanation: only the text file is
    // saved, the picture path stays empty, and the text says no snapshot was taken.
    const SeenSaveResult result = SaveWhatTresmicSees(
        dir.path().string(), SeenSource{{}, [] { return std::string("Game window: none found\n"); }},
        FakeEncoder());
    ASSERT_TRUE(result.done);
    EXPECT_TRUE(result.files.picture.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("tresmic-seen.png")));
    EXPECT_EQ(result.text, "No picture yet; saved " + dir.file("tresmic-seen.txt"));
    const std::string text = ReadBytes(dir.file("tresmic-seen.txt"));
    EXPECT_NE(text.find("No picture: the reader has taken no snapshot yet."), std::string::npos);
}

}  // namespace
}  // namespace tresmic
