/*
 * Keeps the game counts shown in the status panes and formats elapsed time. A game end is counted
 * once per game: a board without game over, seen while the game window is in front, arms the
 * count, and the next game-over board spends it and rewrites the games, best and tokens panes.
 */
#include "app/Statistics.h"

#include <cstdio>
#include <limits>

namespace tresmic {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

std::string Counted(const char* label, int value) {
    return std::string(label) + std::to_string(value);
}

// Adds without the signed overflow a very long run could otherwise reach.
int SaturatingAdd(int a, int b) {
    // Only the upper bound is checked; the callers here add 1 or a result already raised to at
    // least 0.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(sum);
}

}  // namespace

std::string FormatElapsed(std::int64_t span_ms) {
    if (span_ms < 0) {
        span_ms = 0;
    }
    // Whole days are dropped: 90,061,000 ms is 90,061 s, which leaves 3,661 s of the day and shows
    // 01:01:01.
    const std::int64_t of_day = (span_ms / kMsPerSecond) % kSecondsPerDay;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(of_day / 3600),
                  static_cast<int>(of_day / 60 % 60), static_cast<int>(of_day % 60));
    return text;
}

Statistics::Statistics(GameScreenOps& screen, StatusPanes& panes)
    : screen_(screen), panes_(panes) {}

void Statistics::UpdateStatistics(const BoardValues& board) {
    const std::string& board_state = board.BoardState;
    const bool game_over = board_state.size() > static_cast<size_t>(kGameOverButton) &&
                           board_state[kGameOverButton] == 'X';
    if (!game_over) {
        if (screen_.IsGameWindowForeground()) {
            gameEndArmed_ = true;
        }
        return;
    }
    if (!gameEndArmed_) {
        return;
    }
    gameEndArmed_ = false;
    // A game end with the marker in the left third leaves the game count alone, but best and
    // tokens are still updated.
    if (!screen_.MarkerInLeftThird()) {
        gamesPlayed_ = SaturatingAdd(gamesPlayed_, 1);
    }
    int result = board.ResultNumber;
    // A negative result counts as 0 toward best and tokens.
    if (result < 0) {
        result = 0;
    }
    if (result > bestResult_) {
        bestResult_ = result;
    }
    tokensTotal_ = SaturatingAdd(tokensTotal_, result);
    panes_.SetStatusText(kGamesPane, Counted("Games: ", gamesPlayed_), Redraw::Yes);
    panes_.SetStatusText(kBestPane, Counted("Best: ", bestResult_), Redraw::Yes);
    panes_.SetStatusText(kTokensPane, Counted("Tokens: ", tokensTotal_), Redraw::Yes);
}

void Statistics::WriteElapsed(std::int64_t local_time_ms) {
    if (!elapsedShown_) {
        return;
    }
    panes_.SetStatusText(kElapsedPane, FormatElapsed(local_time_ms - playStart_), Redraw::Yes);
}

}  // namespace tresmic
