// The practice game's screens drawn at a browser's page zoom: never taken for the game, and the
// zoom reset sent again when a located game is lost to a zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../screen/ScreenFixture.h"
#include "ReaderFixture.h"
#include "vision/ZoomOut.h"

namespace tresmic::testing {
namespace {

constexpr int kControl = 0x11;
constexpr int kZero = 0x30;

// The page drawn at zoom/100 of its size, pixelated as the practice page asks: each pixel
// (x, y) of the window shows the page's pixel (x / f, y / f). Zoomed out, the window shows
// more than the page holds: its last row and column stand for the background beyond.
PixelBuffer Zoomed(const PixelBuffer& page, int zoom) {
    PixelBuffer out(page.width(), page.height());
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.setPixel(x, y,
                         page.pixel(std::min(x * 100 / zoom, page.width() - 1),
                                    std::min(y * 100 / zoom, page.height() - 1)));
        }
    }
    return out;
}

// A browser window on the fake desktop that shows a page at a zoom and goes back to 100 % on
// Ctrl+0 while it has the focus, as a browser does.
class ZoomingBrowser {
  public:
    ZoomingBrowser(FakeDesktop& desktop, FakeInput& input, WindowHandle window, PixelBuffer page)
        : desktop_(desktop), window_(window), page_(std::move(page)) {
        input.SetListener([this](const FakeInput::Event& e) { OnKey(e); });
    }
    void ZoomTo(int zoom) {
        zoom_ = zoom;
        desktop_.SetWindowImage(window_, zoom == 100 ? page_ : Zoomed(page_, zoom));
    }
    // Zoomed out as a browser samples a pixelated canvas whose first pixel lies at a phase of
    // the screen's pixels; the window keeps its size, the page's background beyond.
    void ZoomOutAt(double factor, double phase_x, double phase_y) {
        zoom_ = static_cast<int>(std::lround(factor * 100));
        const PixelBuffer small = ZoomOutPicture(page_, factor, phase_x, phase_y);
        PixelBuffer out(page_.width(), page_.height());
        const Colour background = page_.pixel(page_.width() - 1, page_.height() - 1);
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                out.setPixel(x, y,
                             x < small.width() && y < small.height() ? small.pixel(x, y)
                                                                     : background);
            }
        }
        desktop_.SetWindowImage(window_, std::move(out));
    }
    int zoom() const { return zoom_; }
    int resets() const { return resets_; }

  private:
    void OnKey(const FakeInput::Event& e) {
        if (e.key == kControl) {
            control_ = e.kind == FakeInput::EventKind::KeyDown;
        } else if (e.key == kZero && e.kind == FakeInput::EventKind::KeyDown && control_ &&
                   desktop_.ForegroundWindow() == window_) {
            ++resets_;
            ZoomTo(100);
        }
    }

    FakeDesktop& desktop_;
    WindowHandle window_;
    PixelBuffer page_;
    int zoom_ = 100;
    bool control_ = false;
    int resets_ = 0;
};

class ZoomTest : public ScreenTest {
  protected:
    // One heartbeat: half a second later, one search.
    bool Beat() {
        clock.Advance(500);
        return screen.LocateGameArea();
    }
    // Beats until the game is located; the number of beats it took, or -1 after `limit`.
    int BeatsToLocate(int limit) {
        for (int i = 1; i <= limit; ++i) {
            if (Beat()) {
                return i;
            }
        }
        return -1;
    }
    // A zoomed screen is not played on at the game's own size: not located, located at the
    // display scale the zoom matches, or, where a start screen's marker and its checks hold a
    // little above 100 %, located without its start button read.
    void ExpectNotPlayable(bool located, int beat) {
        if (!located) {
            EXPECT_FALSE(screen.IsGameLocated()) << "beat " << beat;
            return;
        }
        if (!screen.displayScale().IsNative()) {
            return;
        }
        EXPECT_TRUE(screen.MarkerInLeftThird()) << "beat " << beat;
        EXPECT_TRUE(screen.ContentLooksZoomed()) << "beat " << beat;
        EXPECT_EQ(screen.ReadLocatedBoard().BoardState[kStartButton], '.') << "beat " << beat;
    }
    // Locates the game at 100 % and beats on past the window change's own reset.
    void LocateAndSettle() {
        ASSERT_GT(BeatsToLocate(12), 0);
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(Beat());
        }
    }
};

struct ZoomCase {
    const char* screen;
    int zoom;
};

// A test name of the characters GoogleTest allows.
std::string TestName(std::string name) {
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::string ZoomCaseName(const ::testing::TestParamInfo<ZoomCase>& info) {
    return TestName(std::string(info.param.screen) + "_" + std::to_string(info.param.zoom));
}

class ZoomedScreens : public ZoomTest, public ::testing::WithParamInterface<ZoomCase> {};

// Before the reset the zoomed screen is searched for, not read: its buttons cannot be read or
// clicked at that size.
TEST_P(ZoomedScreens, AreNotTakenForTheGameUntilTheResetBringsThemTo100Percent) {
    const ZoomCase& c = GetParam();
    const PixelBuffer page = PracticeScreen(c.screen);
    const WindowHandle w = AddBrowser(page);
    ZoomingBrowser browser(desktop, input, w, page);
    browser.ZoomTo(c.zoom);

    for (int i = 0; i < 5; ++i) {  // the 3 s the reset waits for after a window change
        ExpectNotPlayable(Beat(), i);
        EXPECT_TRUE(screen.ZoomResetPending());
    }
    EXPECT_EQ(browser.resets(), 0);
    // A pixelated zoom may be read at its scale before the reset is due; the reset still goes
    // once, and the game is then found at its own size.
    for (int i = 0; i < 12 && !(browser.resets() == 1 && screen.IsGameLocated() &&
                                screen.displayScale().IsNative());
         ++i) {
        Beat();
    }
    EXPECT_TRUE(screen.IsGameLocated());
    EXPECT_TRUE(screen.displayScale().IsNative());
    EXPECT_EQ(browser.resets(), 1);
    EXPECT_EQ(browser.zoom(), 100);
}

// A page zoomed while the game was located: one full cycle of missed searches later the reset
// goes again, and the game is found at its own size.
TEST_P(ZoomedScreens, ZoomedInTheMiddleOfAGameAreResetAgain) {
    const ZoomCase& c = GetParam();
    const PixelBuffer page = PracticeScreen(c.screen);
    const WindowHandle w = AddBrowser(page);
    ZoomingBrowser browser(desktop, input, w, page);
    LocateAndSettle();
    ASSERT_EQ(browser.resets(), 1);
    const std::string at_100 = screen.ReadBoard().BoardState;
    const std::string letters = screen.LastRead().AvailableLetters;
    const std::vector<std::string> words = screen.LastRead().WordPatterns;

    browser.ZoomTo(c.zoom);
    for (int i = 0; i < 5; ++i) {
        ExpectNotPlayable(Beat(), i);
    }
    EXPECT_GT(BeatsToLocate(9), 0);
    // Found below 100 %, a board whose letters do not all read asks for the reset, sent at the
    // next beat.
    const bool zoomed_out = screen.zoomOut().factor != 0.0;
    std::string board = screen.ReadBoard().BoardState;
    if (zoomed_out && screen.ZoomResetPending()) {
        EXPECT_EQ(board, BaseBoardState);
        EXPECT_EQ(screen.LastRead().AvailableLetters, "");
        Beat();
        EXPECT_GT(BeatsToLocate(9), 0);
        board = screen.ReadBoard().BoardState;
    }
    if (screen.displayScale().IsNative() && screen.zoomOut().factor == 0.0) {
        EXPECT_EQ(browser.resets(), 2);
        EXPECT_EQ(browser.zoom(), 100);
    } else {
        // Read at the zoom's scale, or at the zoom below 100 %: no reset is needed, and the
        // board reads as at 100 %.
        EXPECT_EQ(browser.resets(), 1);
    }
    EXPECT_EQ(board, at_100);
    EXPECT_EQ(screen.LastRead().AvailableLetters, letters);
    EXPECT_EQ(screen.LastRead().WordPatterns, words);
    EXPECT_FALSE(screen.ZoomResetPending());
}

INSTANTIATE_TEST_SUITE_P(Practice, ZoomedScreens,
                         ::testing::Values(ZoomCase{"start", 110}, ZoomCase{"start", 125},
                                           ZoomCase{"start-hover", 125},
                                           ZoomCase{"board-rows", 110},
                                           ZoomCase{"board-column", 125},
                                           ZoomCase{"dialog1", 110},
                                           ZoomCase{"board-rows", 80},
                                           ZoomCase{"board-column", 90},
                                           ZoomCase{"over-0", 67}),
                         ZoomCaseName);

class BlockedZoom : public ZoomTest, public ::testing::WithParamInterface<int> {};

// Zoomed in or out: the game is not read at a zoom below 100 %, and the user is told instead.
TEST_P(BlockedZoom, WhileAnotherWindowHasTheFocusTheUserIsToldAndTheResetWaitsForTheBrowser) {
    const PixelBuffer page = PracticeScreen("board-rows");
    const WindowHandle w = AddBrowser(page);
    ZoomingBrowser browser(desktop, input, w, page);
    LocateAndSettle();
    EXPECT_FALSE(screen.ZoomResetBlocked());

    browser.ZoomTo(GetParam());
    desktop.SetForeground(kNoWindow);  // the user clicked the program's own window
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(Beat());
    }
    EXPECT_TRUE(screen.ZoomResetBlocked());
    EXPECT_EQ(browser.resets(), 1);

    desktop.SetForeground(w);
    EXPECT_FALSE(screen.ZoomResetBlocked());
    EXPECT_GT(BeatsToLocate(8), 0);
    EXPECT_EQ(browser.resets(), 2);
    EXPECT_FALSE(screen.ZoomResetBlocked());
}

INSTANTIATE_TEST_SUITE_P(Practice, BlockedZoom, ::testing::Values(125, 75, 67));

struct SampledZoom {
    double factor;
    double phaseX;
    double phaseY;
};

class ReadZoomOut : public ZoomTest, public ::testing::WithParamInterface<SampledZoom> {};

// At 90 % and 80 %, at phases at which every letter reads, the game is read as it is drawn:
// while another window has the focus it is played on, and the user is not asked to reset the
// zoom.
TEST_P(ReadZoomOut, WhileAnotherWindowHasTheFocusTheGameIsReadAndNoResetIsAsked) {
    const SampledZoom& z = GetParam();
    const PixelBuffer page = PracticeScreen("board-rows");
    const WindowHandle w = AddBrowser(page);
    ZoomingBrowser browser(desktop, input, w, page);
    LocateAndSettle();
    const std::string at_100 = screen.ReadBoard().BoardState;
    const std::string letters = screen.LastRead().AvailableLetters;
    const std::vector<std::string> words = screen.LastRead().WordPatterns;

    browser.ZoomOutAt(z.factor, z.phaseX, z.phaseY);
    desktop.SetForeground(kNoWindow);
    EXPECT_GT(BeatsToLocate(8), 0);
    EXPECT_DOUBLE_EQ(screen.zoomOut().factor, z.factor);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(Beat());
        EXPECT_EQ(screen.ReadBoard().BoardState, at_100);
        EXPECT_FALSE(screen.ZoomResetBlocked());
    }
    EXPECT_EQ(screen.LastRead().AvailableLetters, letters);
    EXPECT_EQ(screen.LastRead().WordPatterns, words);
    EXPECT_EQ(browser.resets(), 1);
}

INSTANTIATE_TEST_SUITE_P(Practice, ReadZoomOut,
                         ::testing::Values(SampledZoom{0.9, 0.25, -0.15},
                                           SampledZoom{0.8, -0.2, 0.2}));

struct PhaseCase {
    const char* screen;
    double factor;
    double phaseX;
    double phaseY;
};

std::string PhaseCaseName(const ::testing::TestParamInfo<PhaseCase>& info) {
    const PhaseCase& c = info.param;
    return TestName(std::string(c.screen) + "_" + std::to_string(std::lround(c.factor * 100)) +
                    "_" + std::to_string(std::lround(c.phaseX * 100 + 50)) + "_" +
                    std::to_string(std::lround(c.phaseY * 100 + 50)));
}

class ZoomedOutPhases : public ZoomTest, public ::testing::WithParamInterface<PhaseCase> {};

// Below 100 % a board is read as at 100 % or not at all: one read otherwise (a letter button
// not recognised, taken for a letter used) would drop words from the candidates. Not read, the
// zoom reset is asked for: the user is told while another window has the focus, and back at
// the browser Ctrl+0 brings the board back to 100 %.
TEST_P(ZoomedOutPhases, AreReadAsAt100PercentOrResetToIt) {
    const PhaseCase& c = GetParam();
    const PixelBuffer page = PracticeScreen(c.screen);
    const WindowHandle w = AddBrowser(page);
    ZoomingBrowser browser(desktop, input, w, page);
    LocateAndSettle();
    const std::string at_100 = screen.ReadBoard().BoardState;
    const std::string letters = screen.LastRead().AvailableLetters;
    const std::vector<std::string> words = screen.LastRead().WordPatterns;
    ASSERT_FALSE(letters.empty());
    const int resets = browser.resets();

    browser.ZoomOutAt(c.factor, c.phaseX, c.phaseY);
    desktop.SetForeground(kNoWindow);
    ASSERT_GT(BeatsToLocate(12), 0);
    const std::string got = screen.ReadBoard().BoardState;
    if (got == at_100 && screen.LastRead().AvailableLetters == letters &&
        screen.LastRead().WordPatterns == words) {
        EXPECT_FALSE(screen.ZoomResetBlocked());
        EXPECT_EQ(browser.resets(), resets);
        return;
    }
    EXPECT_EQ(got, BaseBoardState);
    EXPECT_EQ(screen.LastRead().AvailableLetters, "");
    EXPECT_TRUE(screen.LastRead().WordPatterns.empty());
    EXPECT_TRUE(screen.ZoomResetBlocked());
    EXPECT_EQ(browser.resets(), resets);

    desktop.SetForeground(w);
    for (int i = 0; i < 4 && browser.resets() == resets; ++i) {
        Beat();
    }
    EXPECT_EQ(browser.resets(), resets + 1);
    EXPECT_EQ(browser.zoom(), 100);
    ASSERT_GT(BeatsToLocate(12), 0);
    EXPECT_EQ(screen.ReadBoard().BoardState, at_100);
    EXPECT_EQ(screen.LastRead().AvailableLetters, letters);
    EXPECT_EQ(screen.LastRead().WordPatterns, words);
    EXPECT_FALSE(screen.ZoomResetBlocked());
}

// Phases a fraction of a screen pixel apart, none putting a pixel's centre on the edge between
// two of the page's.
INSTANTIATE_TEST_SUITE_P(Practice, ZoomedOutPhases,
                         ::testing::Values(PhaseCase{"board-rows", 0.8, 0.0, 0.0},
                                           PhaseCase{"board-rows", 0.8, -0.2, 0.2},
                                           PhaseCase{"board-rows", 0.8, 0.4, -0.2},
                                           PhaseCase{"board-column", 0.8, -0.4, 0.4},
                                           PhaseCase{"board-column", 0.8, 0.2, -0.4},
                                           PhaseCase{"board-rows", 0.9, 0.05, 0.05},
                                           PhaseCase{"board-rows", 0.9, 0.25, -0.15},
                                           PhaseCase{"board-column", 0.9, -0.35, 0.15}),
                         PhaseCaseName);

// The reset is for a page that still shows the game: a browser that left it, or a zoom the
// reset did not undo, gets no Ctrl+0 every few seconds.
TEST_F(ZoomTest, NoResetForAPageWithoutTheGameAndOneRetryPerLostGame) {
    const PixelBuffer page = PracticeScreen("board-rows");
    const WindowHandle w = AddBrowser(page);
    ZoomingBrowser browser(desktop, input, w, page);
    LocateAndSettle();
    input.ClearLog();

    desktop.SetWindowImage(w, Page(800, 600));  // another page in the same tab
    for (int i = 0; i < 24; ++i) {
        EXPECT_FALSE(Beat());
    }
    EXPECT_TRUE(input.log().empty());
    EXPECT_FALSE(screen.ContentLooksZoomed());

    // A zoom the browser does not undo: one reset, then none until the game is found again.
    input.SetListener({});
    desktop.SetWindowImage(w, Zoomed(page, 125));
    for (int i = 0; i < 24; ++i) {
        EXPECT_FALSE(Beat());
    }
    EXPECT_EQ(input.EventsOf(FakeInput::EventKind::KeyDown).size(), 2u);
    EXPECT_FALSE(screen.ZoomResetPending());
}

}  // namespace
}  // namespace tresmic::testing
