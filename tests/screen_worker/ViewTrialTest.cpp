// The other views tried on a worker after a cycle of misses: the answer is taken at a later
// pass, only while the window still shows the game where the tries found it; and searches of a
// region that shows the very pixels it last missed in are not made again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../screen/ScreenFixture.h"

namespace tresmic::testing {
namespace {

// Each pixel drawn as a block of factor x factor, as a browser at that display scale draws a
// pixelated canvas.
PixelBuffer ScaledUp(const PixelBuffer& picture, int factor) {
    PixelBuffer out(picture.width() * factor, picture.height() * factor);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.setPixel(x, y, picture.pixel(x / factor, y / factor));
        }
    }
    return out;
}

// A page with the board marker centred at q and, as every board shows, a word's tiles below
// it, drawn at display scale 2.
PixelBuffer ScaledBoardPage(Point q) {
    PixelBuffer page = Page(640, 480);
    PaintBoardMarker(page, q);
    for (int i = 0; i < 3; ++i) {
        const Rect tile{q.x - 150 + 26 * i, q.y + 60, q.x - 127 + 26 * i, q.y + 83};
        FillRect(page, tile, 0x768096);
        FillRect(page, {tile.left + 1, tile.top + 1, tile.right - 1, tile.bottom - 1}, kTileColour);
    }
    return ScaledUp(page, 2);
}

class ViewTrialTest : public ScreenTest {
  protected:
    // Passes until one locates the game, at most calls; how many it took, 0 for none.
    int PassesToLocate(int calls) {
        for (int i = 0; i < calls; ++i) {
            if (screen.LocateGameArea()) {
                return i + 1;
            }
        }
        return 0;
    }
};

TEST_F(ViewTrialTest, TriedInsideThePassTheScaledGameIsFoundAtTheCyclesEnd) {
    AddBrowser(ScaledBoardPage({500, 150}), 0, 0);
    EXPECT_EQ(PassesToLocate(12), 6);
    EXPECT_DOUBLE_EQ(screen.displayScale().factor, 2);
    EXPECT_EQ(screen.origin(), (Point{500 - 273, 150 + 226}));
}

TEST_F(ViewTrialTest, OnTheWorkerTheAnswerIsTakenAtALaterPass) {
    screen.SetViewTriesOnWorker(true);
    AddBrowser(ScaledBoardPage({500, 150}), 0, 0);
    EXPECT_EQ(PassesToLocate(6), 0) << "the sixth pass only starts the tries";
    screen.WaitForViewTrial();
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_DOUBLE_EQ(screen.displayScale().factor, 2);
    EXPECT_EQ(screen.origin(), (Point{500 - 273, 150 + 226}));
    EXPECT_EQ(screen.ViewTries(), 1);
    // The location is the reader's own from now on: confirmed under the kept scale.
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.searchPhase(), 7);
}

TEST_F(ViewTrialTest, AnAnswerForAPictureThatHasChangedSinceIsDropped) {
    screen.SetViewTriesOnWorker(true);
    const WindowHandle w = AddBrowser(ScaledBoardPage({500, 150}), 0, 0);
    EXPECT_EQ(PassesToLocate(6), 0);
    // The page scrolled while the worker tried: the game stands elsewhere now.
    desktop.SetWindowImage(w, ScaledBoardPage({450, 180}));
    screen.WaitForViewTrial();
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_NE(screen.LastExplanation().find("answer dropped"), std::string::npos)
        << screen.LastExplanation();
    // The next cycle's tries, over the page as it is, find it where it is.
    EXPECT_EQ(PassesToLocate(5), 0);
    screen.WaitForViewTrial();
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.origin(), (Point{450 - 273, 180 + 226}));
}

TEST_F(ViewTrialTest, AnAnswerForAnotherWindowIsNotTaken) {
    screen.SetViewTriesOnWorker(true);
    const WindowHandle first = AddBrowser(ScaledBoardPage({500, 150}), 0, 0);
    EXPECT_EQ(PassesToLocate(6), 0);
    desktop.CloseWindow(first);
    AddBrowser(Page(1280, 960), 0, 0);
    screen.WaitForViewTrial();
    EXPECT_EQ(PassesToLocate(3), 0);
    EXPECT_EQ(screen.ViewTries(), 1) << "the tries were made and their answer counted";
}

// The user-interface thread goes on with its passes while the worker tries; under the thread
// sanitizer this is the hand-off's race test.
TEST_F(ViewTrialTest, PassesGoOnWhileTheWorkerTries) {
    screen.SetViewTriesOnWorker(true);
    AddBrowser(ScaledBoardPage({500, 150}), 0, 0);
    int passes = 0;
    // A fraction of a second here; far more under the thread sanitizer, whose passes take
    // seconds.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (!screen.LocateGameArea() && std::chrono::steady_clock::now() < give_up) {
        ++passes;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(screen.IsGameLocated()) << passes << " passes";
    EXPECT_GE(passes, 6);
    EXPECT_DOUBLE_EQ(screen.displayScale().factor, 2);
}

TEST_F(ViewTrialTest, ClosingTheReaderWhileTheWorkerTriesNeitherHangsNorCrashes) {
    auto reader = std::make_unique<GameScreen>(desktop, input, clock);
    reader->SetViewTriesOnWorker(true);
    AddBrowser(ScaledBoardPage({500, 150}), 0, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(reader->LocateGameArea());
    }
    reader.reset();
}

// A page that shows the game's colours but no game, standing still: the worker tries the other
// views over it once; the cycles after, over the same pixels, skip them.
TEST_F(ViewTrialTest, TheWorkerDoesNotTryAStillPageAgain) {
    screen.SetViewTriesOnWorker(true);
    PixelBuffer page = Page(1280, 960);
    FillRect(page, {200, 200, 260, 230}, kRim);
    AddBrowser(std::move(page), 0, 0);
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_EQ(PassesToLocate(6), 0);
        screen.WaitForViewTrial();
    }
    EXPECT_EQ(PassesToLocate(1), 0);
    EXPECT_EQ(screen.ViewTries(), 1);
    EXPECT_EQ(screen.ViewTriesSkipped(), 2);
}

// With no game anywhere the finder takes the candidate windows in turn, a cycle each: each
// still window's pixels are remembered on their own.
TEST_F(ViewTrialTest, StillWindowsTakenInTurnAreEachTriedOnce) {
    screen.SetViewTriesOnWorker(true);
    PixelBuffer page = Page(900, 700);
    FillRect(page, {200, 200, 260, 230}, kRim);
    AddBrowser(page, 0, 0);
    FillRect(page, {400, 300, 460, 330}, kRim);
    AddBrowser(page, 950, 0);
    for (int cycle = 0; cycle < 6; ++cycle) {
        EXPECT_EQ(PassesToLocate(6), 0);
        screen.WaitForViewTrial();
    }
    EXPECT_EQ(PassesToLocate(1), 0);
    EXPECT_EQ(screen.ViewTries(), 2);
    EXPECT_EQ(screen.ViewTriesSkipped(), 4);
    EXPECT_GE(screen.UnchangedSearchesSkipped(), 4 * 6 - 1);
}

// A page with the game's colours of which a little changes all the time (a clock over it): the
// other views are tried again after 1, 2, 4 ... cycles, not at each; a game that appears has
// them tried at the next cycle's end.
TEST_F(ViewTrialTest, TriesOverAPageOfWhichLittleChangesBackOff) {
    screen.SetViewTriesOnWorker(true);
    PixelBuffer page = Page(1280, 960);
    FillRect(page, {200, 200, 260, 230}, kRim);
    const WindowHandle w = AddBrowser(page, 0, 0);
    for (int cycle = 0; cycle < 8; ++cycle) {
        page.setPixel(10 + cycle, 900, 0x000000);  // the clock's second
        desktop.SetWindowImage(w, page);
        EXPECT_EQ(PassesToLocate(6), 0);
        screen.WaitForViewTrial();
    }
    EXPECT_EQ(PassesToLocate(1), 0);
    // Cycles 1, 3 and 6 (after waits of 1 and 2 cycles); the waits' ends are counted skipped.
    EXPECT_EQ(screen.ViewTries(), 3);
    EXPECT_EQ(screen.ViewTriesSkipped(), 5);

    // The game appears on the page, at display scale 2.
    desktop.SetWindowImage(w, ScaledBoardPage({500, 150}));
    EXPECT_EQ(PassesToLocate(5), 0);
    screen.WaitForViewTrial();
    EXPECT_TRUE(screen.LocateGameArea());
    EXPECT_DOUBLE_EQ(screen.displayScale().factor, 2);
}

// A page without the game that stands still is searched once a cycle, not at every pass; a
// change anywhere in a region is searched again at once, and a game that appears is found.
TEST_F(ViewTrialTest, AStillPageIsNotSearchedAgainUntilItChanges) {
    const WindowHandle w = AddBrowser(Page(1280, 960), 0, 0);
    EXPECT_EQ(PassesToLocate(6), 0);
    EXPECT_EQ(screen.UnchangedSearchesSkipped(), 0);
    EXPECT_EQ(PassesToLocate(6), 0);
    EXPECT_EQ(screen.UnchangedSearchesSkipped(), 6);
    EXPECT_NE(screen.LastExplanation().find("not searched again"), std::string::npos);

    PixelBuffer page = Page(1280, 960);
    page.setPixel(640, 480, 0x000000);
    desktop.SetWindowImage(w, page);
    EXPECT_EQ(PassesToLocate(6), 0);
    EXPECT_LT(screen.UnchangedSearchesSkipped(), 12) << "the changed pixel's region searched";

    PaintBoardMarker(page, {900, 300});
    desktop.SetWindowImage(w, page);
    EXPECT_GT(PassesToLocate(6), 0);
    EXPECT_EQ(screen.origin(), (Point{900 - 273, 300 + 226}));
}

// At 100 % an edge marker without its start button beside it (the caption drawn off ours) is
// the start screen only once the other views beside it have missed: until the worker answers
// no pass takes it, then it is taken where it stands, and found there again it is taken at
// once, without trying them again.
TEST_F(ViewTrialTest, AMarkerWithoutItsStartButtonWaitsForTheWorkersTriesBesideIt) {
    screen.SetViewTriesOnWorker(true);
    PixelBuffer page = Page(1200, 600);
    PaintEdgeMarker(page, {200, 100});
    const WindowHandle w = AddBrowser(page, 0, 0);
    bool asked = false;
    for (int i = 0; i < 6 && !asked; ++i) {
        EXPECT_FALSE(screen.LocateGameArea());
        asked = screen.LastExplanation().find("being tried beside it") != std::string::npos;
    }
    ASSERT_TRUE(asked) << screen.LastExplanation();
    EXPECT_FALSE(screen.IsGameLocated());
    screen.WaitForViewTrial();
    EXPECT_TRUE(screen.LocateGameArea()) << screen.LastExplanation();
    EXPECT_EQ(screen.origin(), (Point{200, 100}));
    EXPECT_TRUE(screen.View().IsNative());
    EXPECT_EQ(screen.ViewTries(), 1);

    // Gone for a cycle, then back where it was: taken in the pass that finds it.
    desktop.SetWindowImage(w, Page(1200, 600));
    EXPECT_EQ(PassesToLocate(6), 0);
    screen.WaitForViewTrial();
    desktop.SetWindowImage(w, page);
    EXPECT_GT(PassesToLocate(6), 0);
    EXPECT_EQ(screen.origin(), (Point{200, 100}));
    EXPECT_FALSE(screen.ViewTrialRunning());
    EXPECT_EQ(screen.ViewTries(), 1);
}

// As the programs run the reader: the heartbeat whose search found the game leaves the read
// to the next one; without, ReadBoard reads what it locates at once.
TEST_F(ViewTrialTest, AHeartbeatThatSearchedLeavesTheReadToTheNext) {
    PixelBuffer page = Page(1200, 600);
    PaintEdgeMarker(page, {200, 100});
    PaintStartCaption(page, {200, 100});
    AddBrowser(page, 0, 0);
    struct Case {
        bool waits;
        bool locate_first;
        const char* first;
    };
    for (const Case c : {Case{false, true, "X..X.."}, Case{false, false, "X..X.."},
                         Case{true, true, "......"}, Case{true, false, "......"}}) {
        SCOPED_TRACE(::testing::Message() << "waits " << c.waits << ", locate first "
                                          << c.locate_first);
        GameScreen reader(desktop, input, clock);
        reader.SetReadWaitsAfterSearch(c.waits);
        clock.Advance(500);
        if (c.locate_first) {
            ASSERT_TRUE(reader.LocateGameArea());
        }
        EXPECT_EQ(reader.ReadBoard().BoardState, c.first);
        EXPECT_TRUE(reader.IsGameLocated());
        clock.Advance(500);
        EXPECT_EQ(reader.ReadBoard().BoardState, "X..X..");
        // A read long after the locate (auto-play's first step) reads at once.
        ASSERT_TRUE(reader.IsGameLocated() || reader.LocateGameArea());
        clock.Advance(500);
        EXPECT_EQ(reader.ReadBoard().BoardState, "X..X..");
    }
}

}  // namespace
}  // namespace tresmic::testing
