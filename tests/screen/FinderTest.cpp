// Which window the finder takes for the game, and how it searches for the game in it.
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"

namespace tresmic::testing {
namespace {

using Traits = FakeWindowTraits;

// Each row is one window, and candidate says whether CollectCandidateWindows lists it. The rows
// show that a window must exceed 450 x 400 in both directions: 451 x 401 passes, while a width of
// 450 or a height of 400 fails. An empty title, a hidden window or a minimised one is dropped. The
// excluded class and title match only in their exact case, so the lowercase variants pass.
TEST_F(ScreenTest, CandidatesPassVisibilityTitleClassStoreAndSizeRulesInZOrder) {
    struct Case {
        const char* title;
        const char* class_name;
        int width;
        int height;
        bool visible;
        bool minimised;
        bool candidate;
    };
    const Case cases[] = {
        {"Game", "Chrome_WidgetWin_1", 451, 401, true, false, true},
        {"Game", "Chrome_WidgetWin_1", 450, 401, true, false, false},
        {"Game", "Chrome_WidgetWin_1", 451, 400, true, false, false},
        {"Game", "Chrome_WidgetWin_1", 0, 0, true, false, false},
        {"", "Chrome_WidgetWin_1", 800, 600, true, false, false},
        {"Game", "Chrome_WidgetWin_1", 800, 600, false, false, false},
        {"Game", "Chrome_WidgetWin_1", 800, 600, true, true, false},
        {"Game", "MyButtonHost", 800, 600, true, false, false},
        {"Game", "mybuttonhost", 800, 600, true, false, true},
        {"Game", "Qt5QWindowIcon", 800, 600, true, false, false},
        {"Game", "#32770", 800, 600, true, false, false},
        {"Game", "OtakuSoftware", 800, 600, true, false, false},
        {"Get it from Microsoft Store now", "ApplicationFrameWindow", 800, 600, true, false, false},
        {"get it from microsoft store now", "ApplicationFrameWindow", 800, 600, true, false, true},
    };
    std::vector<WindowHandle> expected;
    // Added bottom first, so that the Z order (topmost first) is the table's order.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        const WindowHandle w =
            desktop.AddWindow(0, 0, PixelBuffer(it->width, it->height),
                              Traits{it->title, it->class_name, it->visible, it->minimised});
        if (it->candidate) {
            // Inserting at the front while walking backwards leaves expected in the table's order,
            // which is topmost first.
            expected.insert(expected.begin(), w);
        }
    }
    EXPECT_EQ(screen.CollectCandidateWindows(), expected);
    // Pins the excluded class list at exactly 40 entries.
    EXPECT_EQ(ExcludedClassNames().size(), 40u);
}

TEST_F(ScreenTest, TheProgramsOwnWindowIsNeverTheGame) {
    const WindowHandle browser = AddBrowser(Page(800, 600));
    const WindowHandle own =
        desktop.AddWindow(0, 0, PixelBuffer(640, 480), Traits{"Tresmic", "Qt6"});
    screen.SetOwnWindow(own);
    ASSERT_EQ(screen.CollectCandidateWindows().front(), own);
    // With SetOwnWindow set, the finder passes over the topmost candidate and takes the browser
    // below it.
    EXPECT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), browser);
}

TEST_F(ScreenTest, NoCandidateMeansNoGameWindow) {
    // At 300 x 300 the window is under the size limit, so there is no candidate. The origin keeps
    // its default of (0, 0).
    desktop.AddWindow(0, 0, PixelBuffer(300, 300), Traits{"Small", "Chrome_WidgetWin_1"});
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_FALSE(screen.HasGameWindow());
    EXPECT_EQ(screen.origin(), (Point{0, 0}));
}

TEST_F(ScreenTest, ALocatedGameKeepsItsWindowWhenAnotherBrowserComesOnTop) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200});
    const WindowHandle game = AddBrowser(std::move(page));
    ASSERT_TRUE(LocateWithin(6));
    ASSERT_TRUE(screen.LocateGameArea());  // confirms the window at the reference point
    EXPECT_EQ(screen.cachedGameWindow(), game);

    // The topmost candidate now, beside the game.
    AddBrowser(Page(900, 700), 950, 20, "Chrome_WidgetWin_1", "Other page");
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.GameWindow(), game);
    // Covering the game hides its pixels, not the window.
    AddBrowser(Page(900, 700), 50, 20, "Chrome_WidgetWin_1", "Covering page");
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(screen.GameWindow(), game);
}

// A big window above the browser that is not a browser, not even covering the game.
TEST_F(ScreenTest, AWindowAboveTheBrowserHidesTheGameForOneSearchCycleOnly) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200});
    const WindowHandle game = AddBrowser(std::move(page), 0, 0);
    // A non-browser window placed right of the game, so it hides nothing and wins only by being in
    // front.
    const WindowHandle terminal = desktop.AddWindow(
        1000, 300, Page(500, 450), Traits{"user@host: ~", "ConsoleWindowClass"});
    desktop.SetForeground(terminal);
    ASSERT_EQ(screen.CollectCandidateWindows().front(), terminal);
    // One full cycle of six region searches is spent on the topmost candidate. Each search misses,
    // and the finder does not leave that window before the cycle ends.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(screen.LocateGameArea());
        EXPECT_EQ(screen.GameWindow(), terminal);
    }
    // The next cycle moves on to the browser and finds the game.
    EXPECT_TRUE(LocateWithin(6));
    EXPECT_EQ(screen.GameWindow(), game);
    EXPECT_EQ(screen.origin(), (Point{300, 200}));
    // The window where the game was found is kept, though the other stays on top.
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.cachedGameWindow(), game);
    // Once the game is cached, the finder keeps that window even though the console remains in
    // front.
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(screen.LocateGameArea());
        EXPECT_EQ(screen.GameWindow(), game);
    }
}

TEST_F(ScreenTest, AfterTheTopmostTheBrowsersAreTriedBeforeOtherWindows) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200});
    const WindowHandle game = AddBrowser(std::move(page), 0, 0);
    desktop.AddWindow(900, 0, Page(600, 500), Traits{"Documents", "Notepad"});
    desktop.AddWindow(900, 500, Page(600, 500), Traits{"user@host: ~", "ConsoleWindowClass"});
    // The console was added last and is topmost. Next comes the browser, ahead of the text editor
    // even though the editor is higher in Z order.
    ASSERT_EQ(screen.TryOrder().at(1), game);
    // Six misses in the topmost, then the browser: found before the third window's turn.
    EXPECT_TRUE(LocateWithin(12));
    EXPECT_EQ(screen.GameWindow(), game);
}

TEST_F(ScreenTest, WithNoGameAnywhereEveryCandidateGetsItsCycleInTurn) {
    const WindowHandle browser = AddBrowser(Page(800, 600), 0, 0);
    const WindowHandle notes = desktop.AddWindow(900, 0, Page(600, 500), Traits{"Notes", "Notepad"});
    std::vector<WindowHandle> tried;
    // With no marker anywhere, 24 calls make four cycles of six, and the finder changes windows
    // only between cycles.
    for (int i = 0; i < 24; ++i) {
        EXPECT_FALSE(screen.LocateGameArea());
        if (tried.empty() || tried.back() != screen.GameWindow()) {
            tried.push_back(screen.GameWindow());
        }
    }
    // The topmost window first, then the browser, alternating: each window gets one six-search
    // cycle in turn.
    EXPECT_EQ(tried, (std::vector<WindowHandle>{notes, browser, notes, browser}));
    // The user raises the browser: it is searched at once.
    desktop.RaiseWindow(browser);
    // Raising the browser takes effect mid-cycle, and every following search uses it.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(screen.LocateGameArea());
        EXPECT_EQ(screen.GameWindow(), browser);
    }
}

struct OffScreenCase {
    const char* what;
    bool board_marker;  // else an edge marker
    Point window_at;    // the 800 x 600 window's top left on the 1920 x 1080 screen
    bool located;
    bool off_screen;
};

class OffScreen : public ScreenTest, public ::testing::WithParamInterface<OffScreenCase> {};

// A board marker at (600, 300) puts the letter rows down to y = 626 in the window. With the window
// at y = 460 they reach 1086, past the 1080-row screen. At y = 453 they end at 1079, the last row,
// which still counts as on screen.
TEST_P(OffScreen, TellsWhenWhatIsReadOrClickedLiesPastTheScreensEdge) {
    const OffScreenCase& c = GetParam();
    PixelBuffer page = Page(800, 600);
    if (c.board_marker) {
        PaintBoardMarker(page, {600, 300});  // reference point (327, 526), letter rows to 626
    } else if (c.located) {
        PaintEdgeMarker(page, {300, 200});
    }
    AddBrowser(std::move(page), c.window_at.x, c.window_at.y);
    EXPECT_EQ(LocateWithin(6), c.located) << c.what;
    EXPECT_EQ(screen.GameOffScreen(), c.off_screen) << c.what;
    // This branch first finds the game and then blanks the page. For the next five failed searches
    // GameOffScreen stays false, even when the window itself hangs past the edge.
    if (!c.located) {
        // Lost only for the five searches of a screen change: not yet.
        PixelBuffer found = Page(800, 600);
        PaintEdgeMarker(found, {300, 200});
        desktop.SetWindowImage(screen.GameWindow(), found);
        ASSERT_TRUE(LocateWithin(6));
        desktop.SetWindowImage(screen.GameWindow(), Page(800, 600));
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(screen.LocateGameArea());
            EXPECT_FALSE(screen.GameOffScreen()) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffScreen,
    ::testing::Values(OffScreenCase{"board on the screen", true, {100, 50}, true, false},
                      OffScreenCase{"letter rows below the bottom", true, {100, 460}, true, true},
                      OffScreenCase{"letter rows touching the bottom", true, {100, 453}, true,
                                    false},
                      OffScreenCase{"word area past the left", true, {-220, 50}, true, true},
                      OffScreenCase{"start button on the screen", false, {100, 50}, true, false},
                      OffScreenCase{"caption past the right", false, {1500, 50}, true, true},
                      OffScreenCase{"not found, window well past the right", false, {1500, 50},
                                    false, true},
                      OffScreenCase{"not found, frame a little over the edge", false, {1130, 50},
                                    false, false}));

struct MonitorsCase {
    const char* what;
    bool board_marker;  // else an edge marker
    Point window_at;
    bool off_screen;
    bool two_densities;
};

class OnMonitors : public ScreenTest, public ::testing::WithParamInterface<MonitorsCase> {};

// Two monitors inside the fake screen: 1280 x 1024 at 96 dpi, and beside it a smaller one of
// 640 x 720 at 144 dpi, tops aligned; below the smaller one lies a gap.
TEST_P(OnMonitors, TheGameMayStandOnAnyMonitorButNotInAGap) {
    const MonitorsCase& c = GetParam();
    // The first monitor covers x 0 to 1280 and y 0 to 1024. The second covers x 1280 to 1920 but
    // only y 0 to 720. Anything below y = 720 on the right is the gap.
    desktop.SetMonitors({{Rect{0, 0, 1280, 1024}, 96}, {Rect{1280, 0, 1920, 720}, 144}});
    PixelBuffer page = Page(800, 600);
    if (c.board_marker) {
        PaintBoardMarker(page, {600, 300});  // reference point (327, 526), letter rows to 626
    } else {
        PaintEdgeMarker(page, {300, 200});
    }
    AddBrowser(std::move(page), c.window_at.x, c.window_at.y);
    // Reading the cases: a window at (1100, 100) with a board marker puts its rows down to 726,
    // past the second monitor's 720, so they are off screen. At (300, 410) the rows reach 1036,
    // past the first monitor's 1024. A window at (900, 50) puts the edge marker at x = 1200, and
    // its caption reaches across x = 1280, so the game spans both densities.
    ASSERT_TRUE(LocateWithin(6)) << c.what;
    EXPECT_EQ(screen.GameOffScreen(), c.off_screen) << c.what;
    EXPECT_EQ(screen.GameSpansDensities(), c.two_densities) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnMonitors,
    ::testing::Values(
        MonitorsCase{"start button on the first", false, {100, 50}, false, false},
        MonitorsCase{"start button on the second", false, {1300, 50}, false, false},
        MonitorsCase{"caption across the seam", false, {900, 50}, false, true},
        MonitorsCase{"board on the second, letter rows in the gap", true, {1100, 100}, true,
                     false},
        MonitorsCase{"board across the seam, rows in the gap", true, {1000, 100}, true, true},
        MonitorsCase{"board on the first", true, {300, 300}, false, false},
        MonitorsCase{"letter rows below the first", true, {300, 410}, true, false}));

TEST_F(ScreenTest, MinimisingTheGameFailsOnceThenStartsOverFromTheTopmostCandidate) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200});
    const WindowHandle game = AddBrowser(std::move(page));
    const WindowHandle other = AddBrowser(Page(800, 600), 900, 50, "Chrome_WidgetWin_1", "Other");
    // The game is raised so that it, not the other browser, is the window that gets searched and
    // cached.
    desktop.RaiseWindow(game);
    ASSERT_TRUE(LocateWithin(6));
    ASSERT_TRUE(screen.LocateGameArea());
    ASSERT_EQ(screen.cachedGameWindow(), game);

    // Only the minimised flag changes. FindGameWindow then rejects the window and clears the
    // cache.
    desktop.SetTraits(game, Traits{"Hangman - Chromium", "Chrome_WidgetWin_1", true, true});
    EXPECT_FALSE(screen.FindGameWindow());
    EXPECT_EQ(screen.cachedGameWindow(), kNoWindow);
    EXPECT_FALSE(screen.HasGameWindow());
    // Its return value is not checked. The call is made for its side effect of dropping the
    // location, after which FindGameWindow starts over and takes the other browser.
    screen.LocateGameArea();  // the failed call also drops the location
    EXPECT_TRUE(screen.FindGameWindow());
    EXPECT_EQ(screen.GameWindow(), other);
}

TEST_F(ScreenTest, AResizedWindowIsSearchedAgainOnceItsSizeHolds) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200});
    const WindowHandle game = AddBrowser(std::move(page));
    ASSERT_TRUE(LocateWithin(6));
    // Wider: the page lays the game out further right, but the first picture after the resize
    // may still show it at the old place.
    PixelBuffer stale = Page(900, 600);
    PaintEdgeMarker(stale, {300, 200});
    // Changing the width alone makes WindowResizedSinceLocated true. The next search then fails
    // and clears the location, even though the stale picture still shows the marker at its old
    // place.
    desktop.SetWindowImage(game, std::move(stale));
    EXPECT_TRUE(screen.WindowResizedSinceLocated());
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_FALSE(screen.IsGameLocated());
    PixelBuffer settled = Page(900, 600);
    PaintEdgeMarker(settled, {350, 200});
    desktop.SetWindowImage(game, std::move(settled));
    // After the resize, a full search finds the marker at its new place and clears the resize
    // flag.
    ASSERT_TRUE(LocateWithin(6));
    EXPECT_FALSE(screen.WindowResizedSinceLocated());
    EXPECT_EQ(screen.origin().x, 350);
    // Moved without a resize, it is found again at once.
    desktop.MoveWindow(game, 200, 80);
    // A move alone keeps the location, so the first call after it succeeds.
    EXPECT_TRUE(screen.LocateGameArea());
}

TEST_F(ScreenTest, UncachedSearchCyclesSixRegionsAndALocatedGameIsReconfirmedAroundItsMarker) {
    const WindowHandle game = AddBrowser(Page(800, 600));
    std::vector<int> phases;
    // Seven failed calls walk phases 1 to 6 and then wrap back to 1.
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(screen.LocateGameArea());
        phases.push_back(screen.searchPhase());
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));

    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {600, 450});  // bottom-right quarter
    desktop.SetWindowImage(game, page);
    // Having wrapped to phase 1, the next calls are phases 2, 3 and 4. The marker at (600, 450)
    // lies in the bottom-right quarter, which is phase 4.
    EXPECT_FALSE(screen.LocateGameArea());  // phase 2
    EXPECT_FALSE(screen.LocateGameArea());  // phase 3
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.searchPhase(), 4);
    EXPECT_EQ(screen.origin(), (Point{600, 450}));
    // Once the game is located, searches switch to phase 7, which reconfirms around the marker
    // instead of cycling through regions.
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.searchPhase(), 7);

    // Moving keeps the location; a page that scrolled a little is followed.
    desktop.MoveWindow(game, 130, 70);
    PixelBuffer shifted = Page(800, 600);
    // The marker shifted by (10, -5) is still found in phase 7, and the origin follows it.
    PaintEdgeMarker(shifted, {610, 445});
    desktop.SetWindowImage(game, shifted);
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.searchPhase(), 7);
    EXPECT_EQ(screen.origin(), (Point{610, 445}));

    // One pixel more of width forces a new uncached search.
    PixelBuffer wider = Page(801, 600);
    PaintEdgeMarker(wider, {610, 445});
    desktop.SetWindowImage(game, wider);
    // Any change in the window's width, even a single pixel, drops the location and restarts the
    // cycle at phase 1.
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(screen.searchPhase(), 1);
}

TEST_F(ScreenTest, AMarkerOnTheSeamOfTheQuartersIsFoundByTheMiddleBand) {
    PixelBuffer page = Page(800, 600);
    // The marker straddles x = 400, the seam between the quarters, so no quarter search finds it.
    // Phase 5, the middle band, does.
    PaintEdgeMarker(page, {400, 100});  // straddles x = W/2
    AddBrowser(std::move(page));
    ASSERT_TRUE(LocateWithin(6));
    EXPECT_EQ(screen.searchPhase(), 5);
}

TEST_F(ScreenTest, TheBoardMarkerGivesTheBoardLayoutAndTheGeometry) {
    PixelBuffer page = Page(800, 600);
    PaintBoardMarker(page, {700, 150});
    AddBrowser(std::move(page));
    ASSERT_TRUE(LocateWithin(6));
    EXPECT_EQ(screen.boardLayout(), BoardMarkerLayout);
    // The origin lies 273 pixels left of and 226 below the board marker: (427, 376) for a marker
    // at (700, 150).
    const Point o{700 - 273, 150 + 226};
    EXPECT_EQ(screen.origin(), o);
    EXPECT_EQ(screen.lastMarkerPoint(), (Point{700, 150}));
    EXPECT_EQ(screen.ButtonRect(0), (Rect{o.x + 45, o.y - 28, o.x + 101, o.y - 2}));
    EXPECT_EQ(screen.ButtonRect(1), (Rect{o.x + 43, o.y - 49, o.x + 100, o.y - 21}));
    EXPECT_EQ(screen.ButtonRect(2), (Rect{o.x + 53, o.y - 34, o.x + 92, o.y - 9}));
    EXPECT_EQ(screen.ButtonRect(3), (Rect{o.x + 45, o.y - 8, o.x + 99, o.y + 25}));
    // In the board layout, buttons 4 and 5 have this degenerate rectangle.
    EXPECT_EQ(screen.ButtonRect(4), (Rect{0, 10, 0, 10}));
    EXPECT_EQ(screen.ButtonRect(5), (Rect{0, 10, 0, 10}));
    // The letter grid starts 68 pixels left of and 56 pixels below the origin, at (359, 432).
    EXPECT_EQ(screen.ReadLocatedBoard().LetterGridOrigin, (Point{o.x - 68, o.y + 56}));
    // Every call starts from the edge-marker layout, also one that returns early.
    input.UserHoldsButton(MouseButton::Left, true);
    // While the button is held, LocateGameArea keeps the last answer. It still resets the layout
    // to the edge-marker layout first.
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.boardLayout(), EdgeMarkerLayout);
}

TEST_F(ScreenTest, MarkerInLeftThirdStopsAtAThirdOfTheWidth) {
    // The page is 1200 wide, so a third is 400. A marker at x = 399 lies in the left third, and
    // one at 400 does not.
    for (const auto& [x, left_third] : {std::pair{399, true}, std::pair{400, false}}) {
        SCOPED_TRACE(x);
        PixelBuffer page = Page(1200, 600);
        PaintEdgeMarker(page, {x, 100});
        PaintStartCaption(page, {x, 100});
        // A fresh GameScreen per case, so neither case inherits the other's cached window or
        // search phase.
        GameScreen fresh(desktop, input, clock);
        const WindowHandle w = AddBrowser(std::move(page));
        bool located = false;
        for (int i = 0; i < 6 && !located; ++i) {
            located = fresh.LocateGameArea();
        }
        ASSERT_TRUE(located);
        EXPECT_EQ(fresh.MarkerInLeftThird(), left_third);
        // The window is closed so the next case's finder sees only its own page.
        desktop.CloseWindow(w);
    }
}

// The yellow button zoomed still passes the edge marker's tolerant checks, but not its
// start button: in the left third, where the start screen's marker stands, that is no game.
TEST_F(ScreenTest, AtItsOwnPixelsTheEdgeMarkerAndItsChecksLocateTheStartScreen) {
    // In the left third, without the start button's caption beside it (another font rendering
    // draws it a few levels off): the marker and its caption and rim checks decide. The missing
    // button is noted as a page that may be zoomed, and nothing is offered to click.
    PixelBuffer page = Page(1200, 600);
    // The marker alone, with no start caption painted beside it.
    PaintEdgeMarker(page, {200, 100});
    const WindowHandle w = AddBrowser(page);
    ASSERT_TRUE(LocateWithin(6));
    EXPECT_EQ(screen.origin(), (Point{200, 100}));
    EXPECT_TRUE(screen.MarkerInLeftThird());
    EXPECT_TRUE(screen.ContentLooksZoomed());
    // The game-over read finds the same marker beside its yellow button.
    EXPECT_EQ(screen.ReadBoard().BoardState, "...X..");
    PaintStartCaption(page, {200, 100});
    desktop.SetWindowImage(w, page);
    // Once the start caption is added, the read changes to "X..X.." and the page no longer looks
    // zoomed.
    EXPECT_EQ(screen.ReadBoard().BoardState, "X..X..");
    EXPECT_TRUE(screen.MarkerInLeftThird());
    EXPECT_FALSE(screen.ContentLooksZoomed());
}

TEST_F(ScreenTest, AnEdgeMarkerWithoutTheDarkCaptionIsRejected) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200}, WithCaption::No);
    AddBrowser(std::move(page));
    // Without its caption, the marker is hit but refused. The window stays chosen, and
    // lastMarkerPoint records where the hit was.
    EXPECT_FALSE(LocateWithin(6));
    EXPECT_TRUE(screen.HasGameWindow());
    EXPECT_EQ(screen.lastMarkerPoint(), (Point{300, 200}));  // hit, then refused
    EXPECT_TRUE(screen.VerifyEdgeMarker({300, 200}) == false);
}

TEST_F(ScreenTest, TheExplanationSaysWhatEachSearchTriedAndItsNearestMiss) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200}, WithCaption::No);
    AddBrowser(std::move(page));
    // Before any search, the explanation holds this fixed text.
    EXPECT_EQ(screen.LastExplanation(), "nothing searched yet\n");
    screen.SetExplaining(true);
    EXPECT_FALSE(screen.LocateGameArea());
    const std::string first = screen.LastExplanation();
    // The first pass searches the top-left quarter, (0, 0) to (400, 300). Its explanation names
    // the refused hit and the nearest miss.
    EXPECT_NE(first.find("view native, region (0, 0, 400, 300)"), std::string::npos) << first;
    EXPECT_NE(first.find("an edge marker at (300, 200) refused: no dark caption"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("nearest edge marker: template"), std::string::npos) << first;
    // The next pass tells its own search only.
    EXPECT_FALSE(screen.LocateGameArea());
    const std::string second = screen.LastExplanation();
    // Each call replaces the explanation, so the second pass reports only its own region, the
    // top-right quarter, and does not repeat the refusal.
    EXPECT_NE(second.find("region (400, 0, 800, 300)"), std::string::npos) << second;
    EXPECT_NE(second.find("no marker found; nearest edge marker"), std::string::npos) << second;
    EXPECT_EQ(second.find("(300, 200) refused"), std::string::npos) << second;
}

TEST_F(ScreenTest, WhileTheUserHoldsTheButtonNothingIsSearchedAndTheLastAnswerStands) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200});
    AddBrowser(std::move(page));
    input.UserHoldsButton(MouseButton::Left, true);
    // While the user holds the button, no screen pixels are read and the phase stays at 0. Before
    // any location, the answer is false.
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(desktop.screen_reads(), 0);
    EXPECT_EQ(screen.searchPhase(), 0);
    input.UserHoldsButton(MouseButton::Left, false);
    ASSERT_TRUE(LocateWithin(6));
    const int reads = desktop.screen_reads();
    const int phase = screen.searchPhase();
    // With swapped buttons the primary one is the right button.
    input.SetButtonsSwapped(true);
    input.UserHoldsButton(MouseButton::Right, true);
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(desktop.screen_reads(), reads);
    EXPECT_EQ(screen.searchPhase(), phase);
}

TEST_F(ScreenTest, AWindowThatVanishesBeforeTheCaptureIsNotLocated) {
    PixelBuffer page = Page(800, 600);
    PaintEdgeMarker(page, {300, 200});
    AddBrowser(std::move(page));
    FakeDesktop empty(1920, 1080);
    // The GameScreen keeps finding windows on the fixture's desktop, but captures now read the
    // empty one.
    SetPlatform({&empty, &empty});  // the capture sees a desktop without the window
    EXPECT_FALSE(LocateWithin(6));
    EXPECT_EQ(screen.origin(), (Point{0, 0}));
    // The window is still chosen, and only its captures fail, so HasGameWindow stays true while
    // the origin stays (0, 0).
    EXPECT_TRUE(screen.HasGameWindow());
}

TEST_F(ScreenTest, SearchRegionsReachingPastASmallWindowReadNothingOutside) {
    PixelBuffer page = Page(451, 401);
    // In a window of the smallest candidate size, this marker is cut off by the window's edge, and
    // the search must not read pixels beyond the edge to complete it.
    PaintEdgeMarker(page, {447, 397});  // cut off by the window's edge
    AddBrowser(std::move(page));
    EXPECT_FALSE(LocateWithin(6));
    PixelBuffer edge = Page(451, 401);
    PaintBoardMarker(edge, {443, 393});
    desktop.SetWindowImage(screen.GameWindow(), edge);
    // A board marker a few pixels further in lies within the window, and it is found.
    EXPECT_TRUE(LocateWithin(6));
}

TEST_F(ScreenTest, AnEightKWindowIsSearchedLikeAnyOther) {
    PixelBuffer page = Page(7680, 4320);
    PaintBoardMarker(page, {5000, 3000});
    FakeDesktop big(7680, 4320);
    SetPlatform({&big, &big});
    // Its own desktop and GameScreen, so the 7680 x 4320 window is the only candidate.
    GameScreen on_big(big, input, clock);
    big.AddWindow(0, 0, std::move(page), Traits{"Hangman", "Chrome_WidgetWin_1"});
    bool located = false;
    for (int i = 0; i < 6 && !located; ++i) {
        located = on_big.LocateGameArea();
    }
    EXPECT_TRUE(located);
    // The same fixed offset from the marker as in any other window: (5000 - 273, 3000 + 226).
    EXPECT_EQ(on_big.origin(), (Point{5000 - 273, 3000 + 226}));
}

// ---- zoom reset ------------------------------------------------------------------------------

struct ZoomCase {
    const char* name;
    WindowSystem system;
    const char* class_name;
    const char* child_title;  // nullptr: no child window
    // Whether the reset's key events should appear in the input log.
    bool sent;
};

class ZoomResetTest : public ScreenTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomResetTest, SentOnceToABrowserInFrontThreeSecondsAfterTheWindowChanged) {
    const ZoomCase& c = GetParam();
    desktop.SetSystem(c.system);
    const WindowHandle w = AddBrowser(Page(800, 600), 100, 50, c.class_name);
    if (c.child_title != nullptr) {
        desktop.AddChild(w, "");
        desktop.AddChild(w, c.child_title);
    }
    // With nothing in front, the first call can only arm the reset.
    desktop.SetForeground(kNoWindow);
    screen.LocateGameArea();
    EXPECT_TRUE(screen.ZoomResetPending());
    clock.Advance(3000);
    // Three seconds have passed, but the reset still waits for the window to be in front.
    screen.LocateGameArea();  // not in front yet
    EXPECT_TRUE(screen.ZoomResetPending());
    desktop.SetForeground(w);
    screen.LocateGameArea();
    // The call made once the window is in front sends the keys and disarms the reset.
    EXPECT_FALSE(screen.ZoomResetPending());
    // An extra call, to show that nothing further is sent.
    screen.LocateGameArea();
    const std::vector<FakeInput::Event> downs = input.EventsOf(FakeInput::EventKind::KeyDown);
    const std::vector<FakeInput::Event> ups = input.EventsOf(FakeInput::EventKind::KeyUp);
    if (c.sent) {
        // Exactly four events: two keys pressed, then released in reverse order.
        ASSERT_EQ(input.log().size(), 4u);
        EXPECT_EQ(input.log()[0].kind, FakeInput::EventKind::KeyDown);
        EXPECT_EQ(input.log()[0].key, 0x11);
        EXPECT_EQ(input.log()[1].key, 0x30);
        EXPECT_EQ(input.log()[2].kind, FakeInput::EventKind::KeyUp);
        EXPECT_EQ(input.log()[2].key, 0x30);
        EXPECT_EQ(input.log()[3].key, 0x11);
    } else {
        EXPECT_TRUE(input.log().empty());
    }
}

// A frame window counts only through a child whose title names the browser, matched in any case.
// Class names are judged by the window system in use: a class name that counts on one system does
// not count on the other.
INSTANTIATE_TEST_SUITE_P(
    Browsers, ZoomResetTest,
    ::testing::Values(
        ZoomCase{"Chrome", WindowSystem::Windows, "Chrome_WidgetWin_1", nullptr, true},
        ZoomCase{"Firefox", WindowSystem::Windows, "MozillaWindowClass", nullptr, true},
        ZoomCase{"IE", WindowSystem::Windows, "IEFrame", nullptr, true},
        ZoomCase{"NotABrowser", WindowSystem::Windows, "Notepad", nullptr, false},
        ZoomCase{"EdgeFrame", WindowSystem::Windows, "ApplicationFrameWindow",
                 "Hangman - Work - MICROSOFT edge", true},
        ZoomCase{"OtherFrame", WindowSystem::Windows, "ApplicationFrameWindow", "Photos", false},
        ZoomCase{"X11Chromium", WindowSystem::X11, "chromium.Chromium", nullptr, true},
        ZoomCase{"X11Firefox", WindowSystem::X11, "Navigator.firefox", nullptr, true},
        ZoomCase{"X11FirefoxEsr", WindowSystem::X11, "Navigator.firefox-esr", nullptr, true},
        ZoomCase{"X11FirefoxCapital", WindowSystem::X11, "Navigator.Firefox", nullptr, true},
        ZoomCase{"X11ChromeClassOnWindowsName", WindowSystem::X11, "Chrome_WidgetWin_1", nullptr,
                 false},
        ZoomCase{"X11Terminal", WindowSystem::X11, "xterm.XTerm", nullptr, false}),
    [](const ::testing::TestParamInfo<ZoomCase>& param_info) { return param_info.param.name; });

TEST_F(ScreenTest, TheZoomResetWaitsThreeSecondsAndIsArmedAgainByAnotherWindow) {
    const WindowHandle first = AddBrowser(Page(800, 600));
    screen.LocateGameArea();
    // After 2999 ms nothing has been sent. One more millisecond reaches the three seconds.
    clock.Advance(2999);
    screen.LocateGameArea();
    EXPECT_TRUE(input.log().empty());
    clock.Advance(1);
    screen.LocateGameArea();
    EXPECT_EQ(input.log().size(), 4u);

    const WindowHandle second = AddBrowser(Page(800, 600), 300, 80);
    ASSERT_NE(first, second);
    // The new browser is topmost and has no location yet, so it becomes the game window and arms
    // the reset again.
    screen.LocateGameArea();
    EXPECT_TRUE(screen.ZoomResetPending());
    EXPECT_EQ(screen.GameWindow(), second);
}

TEST_F(ScreenTest, FindChildByTitleNeedsEveryRequiredAndNoForbiddenWord) {
    const WindowHandle w = AddBrowser(Page(800, 600));
    desktop.AddChild(w, "");
    const WindowHandle tab = desktop.AddChild(w, "Hangman Rooms - Microsoft Edge");
    const WindowHandle inner = desktop.AddChild(tab, "Korvane hangman game");
    // The child with an empty title is skipped. The tab is a direct child whose title holds the
    // required words in another case.
    EXPECT_EQ(screen.FindChildByTitle(w, {"microsoft edge"}, {}, false), tab);
    // With the last argument true, the same search finds nothing.
    EXPECT_EQ(screen.FindChildByTitle(w, {"microsoft edge"}, {}, true), kNoWindow);
    EXPECT_EQ(screen.FindChildByTitle(w, {"Hangman"}, {"Edge"}, true), kNoWindow);
    // The forbidden word rules out the tab, so the search goes on into its child and returns the
    // grandchild.
    EXPECT_EQ(screen.FindChildByTitle(w, {"hangman"}, {"edge"}, false), inner);
    EXPECT_EQ(screen.FindChildByTitle(w, {}, {}, false), tab);  // the empty title is skipped
}

}  // namespace
}  // namespace tresmic::testing
