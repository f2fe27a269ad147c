/*
 * Runs the program's screen reader step by step against one fake browser window on a shared fake
 * desktop. Show puts each composed or captured image into that window, brings it to the front,
 * installs the desktop as the platform and keeps a snapshot of it. The locate and read steps then
 * call the GameScreen's own search and read methods. The Reader is built once and reused, so each
 * step sees the window, search state and origin left by the step before. ReadBoardAt therefore
 * expects a Location from LocateInRegion or Locate first.
 */
#include "ReaderSteps.h"

#include <algorithm>
#include <memory>

#include "PracticeLayout.h"
#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"
#include "vision/GlyphTable.h"
#include "vision/TextRecog.h"

namespace tresmic::practice::testing {
namespace {

// One browser window on a desktop larger than any window the tests use, and the reader on it.
struct Reader {
    FakeDesktop desktop{4096, 2400};
    FakeClock clock;
    FakeInput input{{4096, 2400}};
    GameScreen screen{desktop, input, clock};
    // Stays kNoWindow until the first Show; after that the same handle is kept for every later
    // image.
    WindowHandle window = kNoWindow;
    int width = 0;
    WindowSnapshot snapshot;
};

// A function-local static, built on first use and shared by every step, so the screen's search and
// cache state carries over from one call to the next.
Reader& TheReader() {
    static Reader reader;
    return reader;
}

void Show(PixelBuffer image) {
    Reader& r = TheReader();
    r.width = image.width();
    if (r.window == kNoWindow) {
        // The first image adds a window at the desktop's top-left, with a title and class that
        // pass the finder's candidate rules.
        r.window = r.desktop.AddWindow(
            0, 0, std::move(image), FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
    } else {
        // Later images replace the pixels of the same window, so its handle and position stay
        // unchanged.
        r.desktop.SetWindowImage(r.window, std::move(image));
    }
    r.desktop.SetForeground(r.window);
    // Installs this desktop as the platform on every call, so captures read it even if another
    // desktop was installed since.
    SetPlatform({&r.desktop, &r.desktop});
    // If the capture fails, the snapshot is left empty rather than keeping the previous image.
    r.snapshot = TakeSnapshot(r.window).value_or(WindowSnapshot{});
}

}  // namespace

ScreenState MakeState(Screen screen, std::vector<std::string> words, std::string guessed,
                      OverPlace over, WordLayout layout, Pointer pointer) {
    ScreenState s;
    s.screen = screen;
    s.words = std::move(words);
    s.guessed = std::move(guessed);
    s.over = over;
    s.column = layout == WordLayout::Column;
    s.hover = pointer == Pointer::OnButton;
    return s;
}

Pos CanvasInWindow(int window_width) {
    // The viewport is inset by kViewportLeft on both sides. For a 1000-wide window it is 992 wide,
    // and the canvas starts at x = 4 + (992 - kCanvasWidth) / 2. If the canvas is wider than the
    // viewport, the max clamps the offset to 0 and the canvas starts at the viewport's left edge.
    const int viewport_width = window_width - 2 * kViewportLeft;
    return {kViewportLeft + std::max(0, (viewport_width - kCanvasWidth) / 2),
            kViewportTop + kCanvasTop};
}

void ShowInWindow(const PixelBuffer& canvas, int width, int height) {
    PixelBuffer window(width, height);
    // The chrome colour fills the whole window first, so only the viewport rectangle is repainted
    // over it.
    window.fill(MakeColour(222, 226, 232));
    // The viewport runs from the chrome's bottom at kViewportTop down to kViewportLeft above the
    // window's bottom edge, and keeps the same inset on the left and right.
    for (int y = kViewportTop; y < height - kViewportLeft; ++y) {
        for (int x = kViewportLeft; x < width - kViewportLeft; ++x) {
            window.setPixel(x, y, MakeColour(0x12, 0x24, 0x5c));
        }
    }
    const Pos at = CanvasInWindow(width);
    PastePixels(canvas, window, at.x, at.y);
    Show(std::move(window));
}

const WindowSnapshot& ShownSnapshot() {
    return TheReader().snapshot;
}

void ShowScreenshot(const PixelBuffer& window_image) {
    Show(window_image);
}

Location LocateInRegion(const Rect& region, int width) {
    GameScreen& screen = TheReader().screen;
    Location out;
    // FindGameWindow must succeed first, because the region search works in the window it chose.
    // Either failure returns a default Location whose found is false.
    if (!screen.FindGameWindow() || !screen.SearchRegionForGame(region, width)) {
        return out;
    }
    out.found = true;
    out.origin = screen.origin();
    out.board_layout = screen.boardLayout() == BoardMarkerLayout;
    out.marker_in_left_third = screen.MarkerInLeftThird();
    // The region and width are kept so that ReadBoardAt can repeat this very search if a later
    // search has moved the screen.
    out.region = region;
    out.window_width = width;
    return out;
}

std::vector<Rect> SearchRegions(int width, int height) {
    std::vector<Rect> regions;
    // The phases are numbered 1 to 6, the same numbers searchPhase reports during the uncached
    // cycle.
    for (int phase = 1; phase <= 6; ++phase) {
        regions.push_back(TheReader().screen.SearchRegion(phase, width, height));
    }
    return regions;
}

Location Locate(int width, int height) {
    // Regions are tried in phase order, and the first hit is returned. If none finds the game, the
    // result is a default Location with found false.
    for (const Rect& r : SearchRegions(width, height)) {
        const Location at = LocateInRegion(r, width);
        if (at.found) {
            return at;
        }
    }
    return {};
}

BoardRead ReadBoardAt(const Location& at) {
    GameScreen& screen = TheReader().screen;
    BoardRead out;
    // Later searches of other regions may have moved the reader on.
    if (at.found && screen.origin() != at.origin) {
        screen.SearchRegionForGame(at.region, at.window_width);
    }
    // If the repeated search still lands elsewhere, or nothing was found, the reader reports
    // BaseBoardState and leaves every other field at its default.
    if (!at.found || screen.origin() != at.origin) {
        out.state = BaseBoardState;
        return out;
    }
    // ReadLocatedBoard also fills LastRead, which the next lines copy from, so it must run before
    // them.
    out.state = screen.ReadLocatedBoard().BoardState;
    out.over_rect = screen.ButtonRect(kGameOverButton);
    out.letters = screen.LastRead().AvailableLetters;
    out.words = screen.LastRead().WordPatterns;
    out.result = screen.LastRead().ResultNumber;
    // The text the number is made of, to show what was read where no digits stand.
    const Rect& r = out.over_rect;
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    TextRecog recog;
    recog.Init(screen.GameWindow(), DigitFont);
    // Reads a 55 x 25 box from 27 pixels left to 28 right of the button's centre, and from 59 to
    // 34 pixels above it. With the centre at (100, 200), the box is (73, 141) to (128, 166).
    out.result_text =
        recog.ReadText(*screen.Frame(), cx - 27, cy - 59, cx + 28, cy - 34, 0x000000, 0xFFFFFF, 25, 1, Tighten::Yes);
    return out;
}

}  // namespace tresmic::practice::testing
