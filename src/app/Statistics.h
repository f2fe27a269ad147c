#pragma once
// The statistics of this program run (games, best result, tokens) counted from the boards the
// controller reads, and the elapsed auto-play time pane.
#include <cstdint>
#include <string>

#include "app/StatusPanes.h"
#include "screen/GameScreenOps.h"

namespace tresmic {

// A span of milliseconds as a time of day, "HH:MM:SS": hours wrap to 00 after 24; a negative
// span (the clock was set back) reads 00:00:00.
std::string FormatElapsed(std::int64_t span_ms);

class Statistics {
  public:
    Statistics(GameScreenOps& screen, StatusPanes& panes);

    // Counts a finished game, with the result number its board carries, at the first board of
    // its game-over screen and writes panes 2-4; re-arms on a board without that screen taken
    // with the game in front.
    void UpdateStatistics(const BoardValues& board);

    // Auto-play started at local_time_ms.
    void SetPlayStart(std::int64_t local_time_ms) { playStart_ = local_time_ms; }
    // From now on the elapsed-time pane may be written.
    void ShowElapsedFromNow() { elapsedShown_ = true; }
    // Writes the time since the play start to pane 1, once it may be written.
    void WriteElapsed(std::int64_t local_time_ms);

    int gamesPlayed() const { return gamesPlayed_; }
    int bestResult() const { return bestResult_; }
    int tokensTotal() const { return tokensTotal_; }
    bool gameEndArmed() const { return gameEndArmed_; }
    bool elapsedShown() const { return elapsedShown_; }

  private:
    GameScreenOps& screen_;
    StatusPanes& panes_;
    int gamesPlayed_ = 0;
    int bestResult_ = 0;
    int tokensTotal_ = 0;
    bool gameEndArmed_ = true;
    std::int64_t playStart_ = 0;
    bool elapsedShown_ = false;
};

}  // namespace tresmic
