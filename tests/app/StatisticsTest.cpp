/*
 * Tests the statistics kept from the boards the reader reports. Statistics counts a finished game
 * when it first sees the game-over board, adds the result to a token total and a best result, and
 * writes the games, best and tokens panes. Counting is armed again only by the empty board with a
 * game window located and in front. FormatElapsed turns milliseconds into a clock time. The
 * controller tests run the fixture's loop to check counting and the elapsed pane in the running
 * program.
 */
#include "app/Statistics.h"

#include <gtest/gtest.h>

#include <climits>

#include "ControllerFixture.h"

namespace tresmic::testing {
namespace {

// A board as the reader hands it on: the result number only with the game-over button.
BoardValues Board(const std::string& state, int result = 0) {
    // The result is set separately because only a game-over board carries one.
    BoardValues board = MakeBoard(state, {}, "");
    board.ResultNumber = result;
    return board;
}

class StatisticsTest : public ::testing::Test {
  protected:
    FakeGameScreen screen;
    RecordingPanes panes;
    Statistics stats{screen, panes};

    void SeeGameOver(int result) {
        // "...X.." is the game-over board in these tests; the six dots of SeeNextGame re-arm
        // counting.
        stats.UpdateStatistics(Board("...X..", result));
    }
    void SeeNextGame() { stats.UpdateStatistics(Board("......")); }
    // Panes 2, 3 and 4, as the write log below numbers them.
    std::vector<std::string> Panes234() {
        return {panes.text_of[kGamesPane], panes.text_of[kBestPane], panes.text_of[kTokensPane]};
    }
};

TEST_F(StatisticsTest, AGameOverSeenTenTimesCountsOnce) {
    for (int i = 0; i < 10; ++i) {
        SeeGameOver(50);
    }
    EXPECT_EQ(stats.gamesPlayed(), 1);
    EXPECT_EQ(stats.tokensTotal(), 50);
    // One set of three pane writes: repeated sightings write nothing more.
    EXPECT_EQ(panes.writes.size(), 3u);
}

TEST_F(StatisticsTest, TwoGamesAddUpAndKeepTheBest) {
    SeeGameOver(120);
    SeeNextGame();
    SeeGameOver(80);
    EXPECT_EQ(Panes234(), (std::vector<std::string>{"Games: 2", "Best: 120", "Tokens: 200"}));
    // The panes are written in order, games, best and tokens, each asking for a redraw.
    const std::vector<std::pair<int, std::string>> last_three(panes.writes.end() - 3,
                                                              panes.writes.end());
    EXPECT_EQ(last_three, (std::vector<std::pair<int, std::string>>{
                              {2, "Games: 2"}, {3, "Best: 120"}, {4, "Tokens: 200"}}));
    for (Redraw r : panes.redraws) {
        EXPECT_EQ(r, Redraw::Yes);
    }
}

TEST_F(StatisticsTest, AnUnreadableResultCountsTheGameButNoTokens) {
    SeeGameOver(30);
    // Results of 0 and -1 count the game but add no tokens and do not change the best result.
    for (int result : {0, -1}) {
        SeeNextGame();
        SeeGameOver(result);
    }
    EXPECT_EQ(Panes234(), (std::vector<std::string>{"Games: 3", "Best: 30", "Tokens: 30"}));
}

TEST_F(StatisticsTest, AMarkerInTheLeftThirdAddsTheResultButNotTheGame) {
    screen.marker_in_left_third = true;
    // Games stays 0 while best and tokens take the 70.
    SeeGameOver(70);
    EXPECT_EQ(Panes234(), (std::vector<std::string>{"Games: 0", "Best: 70", "Tokens: 70"}));
}

TEST_F(StatisticsTest, CountingReArmsOnlyWithTheGameInFront) {
    SeeGameOver(10);
    screen.foreground = false;
    // With the game not in front the empty board does not re-arm counting, so the next game over
    // is not counted.
    SeeNextGame();
    SeeGameOver(20);
    EXPECT_EQ(stats.gamesPlayed(), 1);
    screen.foreground = true;
    SeeNextGame();
    SeeGameOver(20);
    EXPECT_EQ(stats.gamesPlayed(), 2);
}

TEST_F(StatisticsTest, NoGameOnScreenCountsNothing) {
    // A board with no game located writes no pane, however often it is seen.
    screen.located = false;
    for (int i = 0; i < 5; ++i) {
        stats.UpdateStatistics(Board("......"));
    }
    EXPECT_TRUE(panes.writes.empty());
    // The six dots of a lost game re-arm only with a game window in front.
    SeeGameOver(5);
    stats.UpdateStatistics(Board("......"));
    EXPECT_FALSE(stats.gameEndArmed());
}

TEST_F(StatisticsTest, TheStartAndDialogScreensAreNoFinishedGame) {
    // Start and dialog boards never count a game or write a pane.
    for (const char* board : {"X.....", ".X....", "..X...", "XXX..."}) {
        stats.UpdateStatistics(Board(board));
    }
    EXPECT_TRUE(panes.writes.empty());
    EXPECT_EQ(stats.gamesPlayed(), 0);
}

TEST_F(StatisticsTest, TokensStopAtTheLargestIntInsteadOfOverflowing) {
    // A misread with too many digits reads as the largest int.
    SeeGameOver(INT_MAX);
    SeeNextGame();
    // The total stops at INT_MAX instead of wrapping, and the best result stays at INT_MAX.
    SeeGameOver(5);
    EXPECT_EQ(stats.tokensTotal(), INT_MAX);
    EXPECT_EQ(stats.bestResult(), INT_MAX);
}

struct ElapsedCase {
    std::int64_t span_ms;
    const char* text;
};

class ElapsedText : public ::testing::TestWithParam<ElapsedCase> {};

// Seconds are truncated and the time wraps at 24 hours, e.g. 3723000 ms gives 01:02:03 and 25
// hours gives 01:00:00; negative spans show as zero.
TEST_P(ElapsedText, IsTheSpanAsATimeOfDay) {
    EXPECT_EQ(FormatElapsed(GetParam().span_ms), GetParam().text);
}

// Milliseconds in one hour.
constexpr std::int64_t kHour = 3600000;

INSTANTIATE_TEST_SUITE_P(Cases, ElapsedText,
                         ::testing::Values(ElapsedCase{0, "00:00:00"}, ElapsedCase{999, "00:00:00"},
                                           ElapsedCase{kHour + 2 * 60000 + 3000, "01:02:03"},
                                           ElapsedCase{23 * kHour + 3599999, "23:59:59"},
                                           ElapsedCase{24 * kHour, "00:00:00"},
                                           ElapsedCase{25 * kHour, "01:00:00"},
                                           ElapsedCase{-5000, "00:00:00"}));

TEST_F(ControllerTest, MonitoringCountsAtTheFirstSightOfGameOverAndNotOnTheStartScreen) {
    controller.Start();
    screen.board = "X.....";
    // Run advances the fixture's clock and loop; the start screen counts nothing while monitoring.
    Run(2500);
    EXPECT_EQ(controller.statistics().gamesPlayed(), 0);
    screen.board = "...X..";
    screen.result_number = 45;
    Run(5000);
    EXPECT_EQ(controller.statistics().gamesPlayed(), 1);
    EXPECT_EQ(panes.text_of[kTokensPane], "Tokens: 45");
}

// Auto-play counts its games without a separate Start.
TEST_F(ControllerTest, AutoPlayStepsCountTheGamesTheyPlay) {
    screen.board = "...X..";
    screen.result_number = 12;
    controller.ToggleAutoPlay();
    Run(500);
    EXPECT_EQ(controller.statistics().gamesPlayed(), 1);
}

TEST_F(ControllerTest, TheElapsedPaneStaysEmptyForTheFirstMinute) {
    controller.Start();
    controller.ToggleAutoPlay();
    Run(59999);
    EXPECT_EQ(panes.text_of.count(kElapsedPane), 0u);
    // At 62000 ms in total the pane first shows 00:01:02, and its delay timer is no longer armed.
    Run(2001);
    EXPECT_EQ(panes.text_of[kElapsedPane], "00:01:02");
    EXPECT_FALSE(loop.IsArmed(kElapsedDelayTimer));
}

TEST_F(ControllerTest, TheElapsedPaneCountsFromTheLastStartAndKeepsItsTextAfterAStop) {
    controller.Start();
    // Two minutes of monitoring before auto-play do not count towards the elapsed time.
    Run(120000);
    controller.ToggleAutoPlay();
    Run(kHour + 2 * 60000 + 3000);
    EXPECT_EQ(panes.text_of[kElapsedPane], "01:02:03");
    controller.ToggleAutoPlay();
    // Stopping keeps the last text; a new start counts from zero again, so 5000 ms shows 00:00:05.
    Run(10000);
    EXPECT_EQ(panes.text_of[kElapsedPane], "01:02:03");
    controller.ToggleAutoPlay();
    Run(5000);
    EXPECT_EQ(panes.text_of[kElapsedPane], "00:00:05");
}

}  // namespace
}  // namespace tresmic::testing
