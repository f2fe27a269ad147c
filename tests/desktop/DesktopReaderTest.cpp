/*
 * Tests the real board reader from start to finish on a fake desktop. Each test writes the ini
 * naming a templates folder, builds an AssemblyRig, shows the practice board in a browser-titled
 * window and advances the loop in heartbeats. A template dropped in the folder as <id>.bmp stands
 * in for the built-in one with that id. The tests check which templates were replaced or reported
 * bad, how the status line reports them, and what the saved picture and its explanation say. The
 * folder is read again only when the options dialog closes with OK.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../app/AssemblyRig.h"
#include "app/ResourceIds.h"
#include "app/SeenByReader.h"
#include "codec/PngCodec.h"
#include "vision/BmpCodec.h"
#include "vision/Resources.h"

namespace tresmic {
namespace {

using testing::AssemblyRig;
using testing::DesktopAssemblyTest;
using testing::WriteBytes;

// The real reader on the practice game's board, in a browser window of the fake desktop.
class DesktopReaderTest : public DesktopAssemblyTest {
  protected:
    // The base SetUp runs first. The board picture is then loaded, and the templates folder is
    // created empty, so an ini that names it points at a folder that exists even when a test
    // writes no template into it.
    void SetUp() override {
        DesktopAssemblyTest::SetUp();
        PixelBuffer board;
        std::string error;
        ASSERT_TRUE(ReadPngFile(std::string(TRESMIC_TEST_DATA_DIR) + "/practice/board-rows.png",
                                board, &error))
            << error;
        picture = std::move(board);
        folder = scratch.file("templates");
        std::filesystem::create_directories(folder);
    }
    // Runs the heartbeats of a few search cycles; whether the game was located.
    bool LocatedAfterStart(AssemblyRig& rig) {
        // The game window sits at the desktop's origin and carries a Chromium browser's title and
        // window class.
        const WindowHandle game = rig.desktop.AddWindow(
            0, 0, picture, FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
        rig.desktop.SetForeground(game);
        // The platform is set after the window is added and before Start, so the assembly runs
        // against this fake desktop from its first heartbeat.
        SetPlatform({&rig.desktop, &rig.desktop});
        rig.assembly.Start(WindowHandle{0x7000});
        rig.assembly.StartPlay();
        // This allows at most 16 beats of 500 ms, which is 8 seconds of loop time. The loop stops
        // as soon as the game is located, so a located result does not depend on the exact beat.
        for (int beat = 0; beat < 16 && !rig.assembly.screen().IsGameLocated(); ++beat) {
            rig.loop.AdvanceBy(500);
        }
        return rig.assembly.screen().IsGameLocated();
    }
    // Each template file is named by its resource id, so 157 becomes <folder>/157.bmp. A failed
    // write is a fatal failure, but it only returns from this helper.
    void WriteTemplate(int id, const PixelBuffer& image) {
        ASSERT_TRUE(WriteBmpFile(folder + "/" + std::to_string(id) + ".bmp", image, nullptr));
    }

    PixelBuffer picture;
    std::string folder;
};

TEST_F(DesktopReaderTest, TheBuiltInTemplatesLocateTheBoard) {
    // The ini is written before the rig is built, so the folder is read when the assembly starts.
    // Test 446 shows that it is not read again on its own.
    WriteBytes(ini, "[GENERAL]\r\nAlwaysOnTop:=0\r\nAlwaysHint:=0\r\nTemplatesDir:=" + folder +
                        "\r\n");  // an empty folder replaces nothing
    AssemblyRig rig({});
    EXPECT_TRUE(LocatedAfterStart(rig));
    EXPECT_TRUE(rig.assembly.templatesReport().problems.empty());
}

TEST_F(DesktopReaderTest, AReplacedBoardMarkerStopsTheGameBeingLocated) {
    // Resource 157 is the board marker named in the explanation below. The XOR turns over the low
    // 24 bits of every pixel, so the template keeps its size, is accepted as a replacement, and no
    // longer matches the board.
    PixelBuffer marker = LoadResourceBitmap(157);
    ASSERT_FALSE(marker.empty());
    for (int y = 0; y < marker.height(); ++y) {
        for (int x = 0; x < marker.width(); ++x) {
            marker.setPixel(x, y, marker.pixel(x, y) ^ 0xFFFFFF);
        }
    }
    WriteTemplate(157, marker);
    WriteBytes(ini, "[GENERAL]\r\nAlwaysOnTop:=0\r\nAlwaysHint:=0\r\nTemplatesDir:=" + folder +
                        "\r\n");
    AssemblyRig rig({});
    EXPECT_FALSE(LocatedAfterStart(rig));
    EXPECT_EQ(rig.assembly.templatesReport().replaced, std::vector<int>{157});
    // Nothing of the board is read.
    for (const std::string& board : rig.display.boards) {
        EXPECT_EQ(board, "......");
    }
}

TEST_F(DesktopReaderTest, ABadFileIsReportedOnceAndTheBuiltInTemplateIsUsed) {
    // A template of the wrong size is reported with both sizes and the built-in one stays in use,
    // so the board is still located.
    WriteTemplate(157, PixelBuffer(30, 30));  // the marker is 15 x 15
    // A file that starts with "BM" but holds no readable bitmap is reported as well.
    WriteBytes(folder + "/996.bmp", "BM not really");
    WriteBytes(ini, "[GENERAL]\r\nAlwaysOnTop:=0\r\nAlwaysHint:=0\r\nTemplatesDir:=" + folder +
                        "\r\n");
    AssemblyRig rig({});
    EXPECT_TRUE(LocatedAfterStart(rig));
    const TemplatesDirReport& report = rig.assembly.templatesReport();
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].file, "157.bmp");
    EXPECT_EQ(report.problems[0].reason, "30 x 30 pixels, not 15 x 15");
    EXPECT_EQ(report.problems[1].file, "996.bmp");
    const std::string notice = "2 bad templates";
    // With two bad files the notice gives their count.
    EXPECT_EQ(rig.StatusLine(), notice);  // held over the heartbeats so far
    // After the hold time and one more second the notice has given way. Over all those heartbeats
    // it was written only once.
    rig.loop.AdvanceBy(kNoticeHoldMs + 1000);
    EXPECT_NE(rig.StatusLine(), notice);
    EXPECT_EQ(rig.StatusWritesOf(notice), 1);
}

// No ini has been written yet, so no templates folder is set.
TEST_F(DesktopReaderTest, TheFolderIsReadAgainWhenTheOptionsCloseWithOk) {
    AssemblyRig rig({});
    ASSERT_TRUE(LocatedAfterStart(rig));
    EXPECT_EQ(TemplatesDir(), "");
    // A 3 x 3 marker has the wrong size, so it is a bad template.
    WriteTemplate(157, PixelBuffer(3, 3));
    WriteBytes(ini, "[GENERAL]\r\nAlwaysOnTop:=0\r\nAlwaysHint:=0\r\nTemplatesDir:=" + folder +
                        "\r\n");
    rig.view.dialogAnswer = true;  // the options dialog wrote the file and closed with OK
    rig.assembly.OnCommand(ID_OPTIONS);
    EXPECT_EQ(TemplatesDir(), folder);
    // With a single bad file the status names that file instead of giving a count, unlike the "2
    // bad templates" notice above.
    EXPECT_EQ(rig.StatusLine(), "Bad template: 157.bmp");
    // Cancelled, the folder is not read again: a file fixed meanwhile is not seen yet.
    WriteTemplate(157, LoadResourceBitmap(157));
    rig.view.dialogAnswer = false;
    rig.assembly.OnCommand(ID_OPTIONS);
    EXPECT_EQ(rig.assembly.templatesReport().problems.size(), 1u);
    rig.view.dialogAnswer = true;
    rig.assembly.OnCommand(ID_OPTIONS);
    // After OK the folder is read again: the fixed 157.bmp is accepted as a replacement and no
    // problem is left.
    EXPECT_TRUE(rig.assembly.templatesReport().problems.empty());
    EXPECT_EQ(rig.assembly.templatesReport().replaced, std::vector<int>{157});
}

// The snapshot must survive the PNG round trip pixel for pixel. The explanation must report the
// window, the marker that located the game, and that no templates folder is set.
TEST_F(DesktopReaderTest, WhatTheReaderSawIsSavedAsAPngAndItsExplanation) {
    AssemblyRig rig({});
    ASSERT_TRUE(LocatedAfterStart(rig));
    const std::string into = scratch.file("report");
    std::filesystem::create_directories(into);
    const SeenSource seen = rig.assembly.Seen();
    const PixelBuffer snapshot = seen.snapshot();
    ASSERT_FALSE(snapshot.empty());
    // EncodePng is passed in as the encoder. result.text is printed when the save fails.
    const SeenSaveResult result = SaveWhatTresmicSees(into, seen, EncodePng);
    ASSERT_TRUE(result.done) << result.text;
    PixelBuffer back;
    std::string error;
    ASSERT_TRUE(ReadPngFile(result.files.picture, back, &error)) << error;
    EXPECT_EQ(back, snapshot);
    const std::string text = testing::ReadBytes(result.files.text);
    EXPECT_NE(text.find("Game window: found\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Game located by the board marker (157)"), std::string::npos) << text;
    EXPECT_NE(text.find("Templates folder: none (built-in templates)"), std::string::npos) << text;
}

TEST_F(DesktopReaderTest, TheExplanationSaysTheGameWasNotLocated) {
    AssemblyRig rig({});
    // A blank 800 x 600 page has no board, so the 2 seconds of heartbeats that follow end with the
    // game not located.
    const WindowHandle page = rig.desktop.AddWindow(
        0, 0, PixelBuffer(800, 600), FakeWindowTraits{"Blank - Chromium", "Chrome_WidgetWin_1"});
    rig.desktop.SetForeground(page);
    SetPlatform({&rig.desktop, &rig.desktop});
    rig.assembly.Start(WindowHandle{0x7000});
    rig.assembly.StartPlay();
    rig.loop.AdvanceBy(2000);
    const std::string text = rig.assembly.Seen().explanation();
    EXPECT_NE(text.find("Game not located"), std::string::npos) << text;
    // The reader's own account of its searches follows.
    EXPECT_NE(text.find("The last search, window by window and view by view:"), std::string::npos)
        << text;
}

}  // namespace
}  // namespace tresmic
