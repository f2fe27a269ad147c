// tresmic-art: draws the practice game's sprites and cuts the reader's templates from them.
//   tresmic-art --root DIR        writes DIR/practice/sprites, DIR/practice/layout.js and
//                                 DIR/res/bitmaps: the reader's templates and the program's
//                                 own skin, button faces, pointer and icons (DIR is the
//                                 source tree)
//   tresmic-art --screens DIR     also writes composed screens there, to look at
#include <cstdio>
#include <filesystem>
#include <string>

#include "ArtWriter.h"
#include "PracticeScreen.h"
#include "ProgramArt.h"
#include "codec/PngCodec.h"

using namespace tresmic::practice;

namespace {

// Prints the one usage line and returns 2, which main uses as the exit status for bad arguments,
// apart from 1 for a failed write.
int Usage() {
    std::fprintf(stderr, "usage: tresmic-art --root DIR [--screens DIR]\n");
    return 2;
}

// Draws the sprites once and composes each named state into DIR/<name>.png. It stops at the first
// file that fails to write, with the reason in error, and leaves the files already written in
// place.
bool WriteScreens(const std::string& dir, std::string* error) {
    std::filesystem::create_directories(dir);
    const PracticeSprites sprites = DrawSprites();
    struct Named {
        const char* name;
        ScreenState state;
    };
    const std::vector<std::string> words = {"quiz", "jumps", "over", "lazy"};
    // Each initializer fills ScreenState by position. The over screens differ in OverPlace and
    // hover. "column" pairs a single word with the fourth field set to true.
    const Named screens[] = {
        {"start", {Screen::Start, {}, "", false, OverPlace::First, false}},
        {"start-hover", {Screen::Start, {}, "", false, OverPlace::First, true}},
        {"dialog1", {Screen::Dialog1, words, "", false, OverPlace::First, false}},
        {"dialog2", {Screen::Dialog2, words, "", false, OverPlace::First, false}},
        {"board", {Screen::Board, words, "aeuxo", false, OverPlace::First, false}},
        {"column", {Screen::Board, {"sphinx"}, "sxe", true, OverPlace::First, false}},
        {"over0", {Screen::Over, words, "quizjmpsovelay", false, OverPlace::First, false}},
        {"over1", {Screen::Over, words, "quizjmpsovelay", false, OverPlace::Second, true}},
        {"over2", {Screen::Over, words, "quizbcdfgh", false, OverPlace::Third, false}},
        {"over-yellow", {Screen::Over, words, "quizjmpsovelay", false, OverPlace::Yellow, false}},
    };
    for (const Named& s : screens) {
        if (!tresmic::WritePngFile(dir + "/" + s.name + ".png", ComposeScreen(sprites, s.state),
                                   error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string screens;
    // Each flag takes the next argument as its value. A flag given as the last argument, or any
    // other word, ends in usage. A repeated flag keeps its last value.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--screens" && i + 1 < argc) {
            screens = argv[++i];
        } else {
            return Usage();
        }
    }
    // At least one directory is required. With --screens alone, only the composed screens are
    // written.
    if (root.empty() && screens.empty()) {
        return Usage();
    }
    std::string error;
    // Because of short-circuiting, the program art is written only after the practice art
    // succeeds. Both writers report into the same error string.
    if (!root.empty() &&
        (!WritePracticeArt(root, &error) || !tresmic::art::WriteProgramArt(root, &error))) {
        std::fprintf(stderr, "tresmic-art: %s\n", error.c_str());
        return 1;
    }
    // The screens come after the root art, so a failed root write exits before any screen is
    // written.
    if (!screens.empty() && !WriteScreens(screens, &error)) {
        std::fprintf(stderr, "tresmic-art: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
