// Runs the built tresmic-cli text on PNG images written here.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../common/RunProgram.h"
#include "../common/ScratchDir.h"
#include "codec/PngCodec.h"
#include "vision/GlyphTable.h"
#include "base/PixelBuffer.h"

namespace tresmic {
namespace {

using Result = testing::ProgramOutput;

// A folder of this process's own, so that two builds running this suite at once do not share
// files; removed when the program ends.
std::string TempPath(const std::string& name) {
    static testing::ScratchDir scratch;
    return scratch.file(name);
}

Result RunText(const std::string& arguments) {
    return testing::RunProgramLine(testing::BuiltProgram("tresmic-cli"), "text " + arguments);
}

// A 40 x 16 image: the digits of text from x = 3, 4 paper columns apart, ink on rows 3 to 12.
std::string WriteDigits(const std::string& name, const std::string& text, Colour ink = 0x000000,
                        Colour paper = 0xFFFFFF, int spacing = 4) {
    PixelBuffer image(40, 16);
    image.fill(paper);
    int x = 3;
    for (const char c : text) {
        x += DrawGlyph(image, x, 3, DigitFont, c, ink, paper) + spacing;
    }
    const std::string path = TempPath(name);
    std::string error;
    EXPECT_TRUE(WritePngFile(path, image, &error)) << error;
    return path;
}

TEST(CmdText, PrintsTheTextAndItsNumber) {
    const std::string path = WriteDigits("17.png", "17");
    const Result plain = RunText(path + " --area 0,0,39,15 --font digits");
    EXPECT_EQ(plain.exit_code, 0) << plain.err;
    EXPECT_EQ(plain.out, "text: 17\nnumber: 17\n");
    EXPECT_EQ(plain.err, "");
    const Result json = RunText(path + " --area=0,0,39,15 --font digits --json");
    EXPECT_EQ(json.exit_code, 0) << json.err;
    EXPECT_EQ(json.out, "{\"text\": \"17\", \"number\": 17}\n");
    // Letters are not digits: one unrecognised glyph each.
    const Result letters = RunText(path + " --area 0,0,39,15 --font letters --json");
    EXPECT_EQ(letters.out, "{\"text\": \"..\", \"number\": 0}\n");
}

TEST(CmdText, OptionsReachTheReader) {
    const std::string grey = WriteDigits("grey.png", "17", MakeColour(30, 30, 30));
    const std::string red =
        WriteDigits("red.png", "71", MakeColour(255, 0, 0), MakeColour(0, 0, 255));
    const std::string touching = WriteDigits("touching.png", "17", 0x000000, 0xFFFFFF, -1);
    const struct {
        std::string arguments;
        std::string out;
    } cases[] = {
        // The digits' default tolerance is 25, the letters' 75.
        {grey + " --area 0,0,39,15 --font digits", "text: \nnumber: 0\n"},
        {grey + " --area 0,0,39,15 --font digits --tolerance 30", "text: 17\nnumber: 17\n"},
        // Red ink on blue paper: RRGGBB has red first.
        {red + " --area 0,0,39,15 --font digits", "text: \nnumber: 0\n"},
        {red + " --area 0,0,39,15 --font digits --ink FF0000 --paper 0000ff",
         "text: 71\nnumber: 71\n"},
        {red + " --area 0,0,39,15 --font digits --ink 0000FF", "text: \nnumber: 0\n"},
        // Untightened, the area's blank rows above and below belong to each glyph.
        {grey + " --area 0,0,39,15 --font digits --tolerance 30 --no-tighten",
         "text: ..\nnumber: 0\n"},
        {grey + " --area 0,3,39,12 --font digits --tolerance 30 --no-tighten",
         "text: 17\nnumber: 17\n"},
        // The 1 and the 7 share one blank column: gap 2 starts inside the 7.
        {touching + " --area 0,0,39,15 --font digits", "text: 17\nnumber: 17\n"},
        {touching + " --area 0,0,39,15 --font digits --gap 2", "text: 1\nnumber: 1\n"},
        // The area in the image's coordinates, edges inclusive.
        {grey + " --area 4,0,39,15 --font digits --tolerance 30", "text: 7\nnumber: 7\n"},
    };
    for (const auto& c : cases) {
        const Result r = RunText(c.arguments);
        EXPECT_EQ(r.exit_code, 0) << c.arguments << "\n" << r.err;
        EXPECT_EQ(r.out, c.out) << c.arguments;
    }
}

TEST(CmdText, BadInputGetsOneLineOnStderrAndAFailingExit) {
    const std::string image = WriteDigits("ok.png", "17");
    const std::string not_png = TempPath("not_png.png");
    std::ofstream(not_png) << "this is not a picture\n";
    const std::string cases[] = {
        TempPath("missing.png") + " --area 0,0,9,9 --font digits",
        not_png + " --area 0,0,9,9 --font digits",
        image + " --area 0,0,40,15 --font digits",
        image + " --area -1,0,39,15 --font digits",
        image + " --area 10,0,5,15 --font digits",
        image + " --area 0,0,39 --font digits",
        image + " --area 0,0,39,x --font digits",
        image + " --font digits",
        image + " --area 0,0,39,15",
        image + " --area 0,0,39,15 --font runes",
        image + " --area 0,0,39,15 --font digits --ink 12345",
        image + " --area 0,0,39,15 --font digits --tolerance 256",
        image + " --area 0,0,39,15 --font digits --gap -1",
        image + " --area 0,0,39,15 --font digits --shout",
        image + " " + image + " --area 0,0,39,15 --font digits",
        "--area 0,0,39,15 --font digits",
    };
    for (const std::string& arguments : cases) {
        const Result r = RunText(arguments);
        EXPECT_NE(r.exit_code, 0) << arguments;
        EXPECT_EQ(r.out, "") << arguments;
        ASSERT_FALSE(r.err.empty()) << arguments;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << arguments << ": " << r.err;
        EXPECT_EQ(r.err.rfind("tresmic-cli text: ", 0), 0u) << r.err;
    }
}

}  // namespace
}  // namespace tresmic
