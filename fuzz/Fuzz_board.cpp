// The board reader on the practice game's screenshot with rectangles of colour painted over it.
// Whatever it reads is a board the engine can take: a six-character state of 'X' and '.', the
// offered letters a-z or '.', at most 26 of them, word patterns of a-z and '.'. Each input
// starts from a reader of its own with the game located on the clean screenshot; unpainted
// again, the screenshot is found again and reads as what it shows, whatever the paint did.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "codec/PngCodec.h"
#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"

using namespace tresmic;

namespace {

const PixelBuffer& Screenshot() {
    static const PixelBuffer image = [] {
        PixelBuffer loaded;
        std::string error;
        FUZZ_CHECK(ReadPngFile(std::string(TRESMIC_TEST_DATA_DIR) + "/practice/board-rows.png",
                               loaded, &error));
        return loaded;
    }();
    return image;
}

// Colours the game uses, so that painted rectangles can pass for its tiles, and any others.
Colour ColourOf(const uint8_t* r) {
    static const Colour kGame[] = {0x000000, 0xFFFFFF, 0x212121, MakeColour(255, 150, 0),
                                   0xC8C8C8};
    return r[0] < 128 ? kGame[r[0] % 5] : MakeColour(r[1], r[2], r[0]);
}

// What any reading must be for the engine to take it.
void CheckReadable(const BoardValues& read) {
    FUZZ_CHECK(read.BoardState.size() == 6);
    for (char c : read.BoardState) {
        FUZZ_CHECK(c == 'X' || c == '.');
    }
    // Each button is recognised on its own: a painted-over one may read as another letter or as
    // '.' (not recognised), so order and uniqueness hold only on the game's own pixels.
    FUZZ_CHECK(read.AvailableLetters.size() <= 26);
    for (char c : read.AvailableLetters) {
        FUZZ_CHECK(c == '.' || (c >= 'a' && c <= 'z'));
    }
    for (const std::string& pattern : read.WordPatterns) {
        for (char c : pattern) {
            FUZZ_CHECK(c == '.' || (c >= 'a' && c <= 'z'));
        }
    }
}

// What the screenshot shows.
void CheckFixture(const BoardValues& read) {
    FUZZ_CHECK(read.BoardState == "......");
    FUZZ_CHECK(read.AvailableLetters == "bcdfghjklmnpqrsvwxy");
    FUZZ_CHECK((read.WordPatterns == std::vector<std::string>{".ua.tz", ".u...", ".o.", ".az."}));
}

// A fake desktop with the browser window and a reader of its own, its game located on the
// clean screenshot: every input starts from the same state, whatever the inputs before it did.
struct World {
    World() {
        SetPlatform({&desktop, &desktop});
        window = desktop.AddWindow(100, 50, Screenshot(),
                                   FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
        desktop.SetForeground(window);
        bool located = false;
        for (int i = 0; i < 6 && !located; ++i) {
            located = screen.LocateGameArea();
        }
        FUZZ_CHECK(located);
        CheckFixture(screen.ReadBoard());
    }
    ~World() { SetPlatform({}); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    FakeDesktop desktop{1920, 1080};
    FakeClock clock;
    FakeInput input{{1920, 1080}, &clock};
    GameScreen screen{desktop, input, clock};
    WindowHandle window = kNoWindow;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PixelBuffer image = Screenshot();
    // Eight bytes a rectangle: x and y (two bytes each), width, height, colour (two bytes).
    constexpr size_t kRecord = 8;
    for (size_t i = 0; i + kRecord <= size && i < 64 * kRecord; i += kRecord) {
        const uint8_t* r = data + i;
        const int x = (r[0] | (r[1] << 8)) % image.width();
        const int y = (r[2] | (r[3] << 8)) % image.height();
        const Colour colour = ColourOf(r + 5);
        for (int dy = 0; dy <= r[5] % 64 && y + dy < image.height(); ++dy) {
            for (int dx = 0; dx <= r[4] % 64 && x + dx < image.width(); ++dx) {
                image.setPixel(x + dx, y + dy, colour);
            }
        }
    }
    const bool painted = size >= kRecord;

    World world;
    world.desktop.SetWindowImage(world.window, std::move(image));
    const std::vector<std::string> patterns_before = world.screen.LastRead().WordPatterns;
    const std::string letters_before = world.screen.LastRead().AvailableLetters;
    BoardValues read = world.screen.ReadBoard();
    CheckReadable(read);
    if (!world.screen.IsGameLocated()) {
        // Not located: nothing shows, and the read carries the last board's letters and words.
        FUZZ_CHECK(read.BoardState == BaseBoardState);
        FUZZ_CHECK(read.AvailableLetters == letters_before && read.WordPatterns == patterns_before);
    }
    // The result number is read with the game-over button only.
    FUZZ_CHECK(read.BoardState[kGameOverButton] == 'X' || read.ResultNumber == 0);
    if (!painted) {
        CheckFixture(read);
    } else {
        // A paint may have hidden the marker, and the search then takes its phases (and the
        // views tried after a cycle of misses) to come back to it: a few cycles find the
        // unpainted game again, read as it shows.
        world.desktop.SetWindowImage(world.window, Screenshot());
        read = world.screen.ReadBoard();
        for (int i = 0; i < 3 * 7 && !world.screen.IsGameLocated(); ++i) {
            read = world.screen.ReadBoard();
        }
        FUZZ_CHECK(world.screen.IsGameLocated());
        CheckFixture(read);
    }
    return 0;
}
