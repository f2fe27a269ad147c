#pragma once
// The rules of the practice game (practice/game.js) for the Win32 window: the same seeded
// random sequence, puzzles, screens, tokens and stray-click count, so that one seed gives the
// same games in Chromium and in practice-win.exe. Drawing is tools/art's ComposeScreen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PracticeLayout.h"
#include "PracticeScreen.h"

namespace tresmic::practice {

// The page's query parameters.
struct GameOptions {
    std::optional<std::uint32_t> seed;  // none: the clock
    std::string words;                  // "w1,w2": the first puzzle
    std::string guessed;                // letters already played in it
    std::string screen;                 // start, dialog1, dialog2, board, over: a still screen
    bool column = false;
    std::string over;  // 0, 1, 2 or yellow
    bool hover = false;
};

// A seed as the page takes it: 1 to 15 digits, modulo 2^32; none otherwise.
std::optional<std::uint32_t> ParseSeed(const std::string& text);

class PracticeGame {
  public:
    // word_list: the puzzle words, filtered to 3 ... 6 letters here as the page does.
    PracticeGame(const GameOptions& options, std::uint32_t clock_seed,
                 const std::vector<std::string>& word_list);

    const ScreenState& state() const { return state_; }
    std::string Title() const;

    // A primary-button press at canvas point (x, y); anywhere, inside the canvas or not. A
    // press that hits nothing that takes it counts as stray.
    void Press(int x, int y);
    // The pointer moved to canvas point (x, y); returns whether the hover state changed.
    bool Move(int x, int y);
    // The pointer left the window.
    bool Leave();

    int games() const { return games_; }
    int won() const { return won_; }
    int tokens() const { return tokens_; }
    int stray() const { return stray_; }

  private:
    double Next();
    int RandInt(int n) { return static_cast<int>(Next() * n); }
    void NewPuzzle();
    bool InPuzzle(char c) const;
    bool Finished() const;
    int PuzzleTokens() const;
    void EndGame();
    bool OnClick(int x, int y);
    const Box* ScreenButton() const;
    bool SetHover(bool on);

    std::uint32_t rng_;
    std::vector<std::string> word_list_;
    std::optional<std::vector<std::string>> pending_words_;
    std::string pending_guessed_;
    bool still_ = false;
    bool force_column_ = false;
    bool still_hover_ = false;
    std::optional<OverPlace> over_place_;
    ScreenState state_;
    int games_ = 0;
    int won_ = 0;
    int tokens_ = 0;
    int stray_ = 0;
};

}  // namespace tresmic::practice
