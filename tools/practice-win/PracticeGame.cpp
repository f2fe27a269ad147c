/*
 * Plays the hangman practice game. Clicks move state_ from the start screen through two dialogs to
 * the board, letter clicks add guesses, and a finished puzzle goes to the game-over screen and
 * updates the counts shown by Title. Random choices come from a mulberry32 generator seeded from
 * the options or the clock, and NewPuzzle draws from it in a fixed order. The options can pin the
 * first puzzle's words and guesses, force column puzzles or an over-screen layout, or freeze a
 * still screen that ignores presses. Hover is kept in state_ for the button of the current screen.
 */
#include "PracticeGame.h"

#include <algorithm>
#include <cmath>

#include "PracticeLayout.h"

namespace tresmic::practice {

namespace {

// The box is half-open: x = b.x + b.w lies outside.
bool Inside(int x, int y, const Box& b) {
    return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
}

// Lower-cases ASCII letters, drops every other character and keeps each letter once, in first-seen
// order. For example, "AbcA!" gives "abc".
std::string Letters(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c >= 'a' && c <= 'z' && out.find(c) == std::string::npos) {
            out += c;
        }
    }
    return out;
}

bool LowerWord(const std::string& w) {
    return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool PuzzleLength(const std::string& w) {
    return static_cast<int>(w.size()) >= kMinWordLength && static_cast<int>(w.size()) <= kMaxWordLength;
}

// Splits on commas, lower-cases each piece and keeps only all-letter words of puzzle length, up to
// kMaxWords of them. Empty pieces fail LowerWord. If nothing survives it returns nullopt, so
// NewPuzzle picks random words instead.
std::optional<std::vector<std::string>> ParseWords(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> words;
    size_t at = 0;
    while (at <= text.size()) {
        // When no comma is left, find returns npos, which is clamped to the end. at then becomes
        // size + 1, which ends the loop after the last piece, even an empty one.
        const size_t comma = std::min(text.find(',', at), text.size());
        std::string w = text.substr(at, comma - at);
        std::transform(w.begin(), w.end(), w.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (LowerWord(w) && PuzzleLength(w) && static_cast<int>(words.size()) < kMaxWords) {
            words.push_back(w);
        }
        at = comma + 1;
    }
    return words.empty() ? std::nullopt : std::optional(words);
}

std::optional<Screen> ScreenNamed(const std::string& name) {
    if (name == "start") return Screen::Start;
    if (name == "dialog1") return Screen::Dialog1;
    if (name == "dialog2") return Screen::Dialog2;
    if (name == "board") return Screen::Board;
    if (name == "over") return Screen::Over;
    return std::nullopt;
}

}  // namespace

// Fifteen digits at most keeps stoull far below its limit. The value is then taken mod 2^32, so
// "4294967297" gives 1.
std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    if (text.empty() || text.size() > 15 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(std::stoull(text) % 4294967296ULL);
}

PracticeGame::PracticeGame(const GameOptions& o, std::uint32_t clock_seed,
                           const std::vector<std::string>& word_list)
    : rng_(o.seed.value_or(clock_seed)) {
    // The word list is filtered by length only; its letters are not checked here.
    for (const std::string& w : word_list) {
        if (PuzzleLength(w)) {
            word_list_.push_back(w);
        }
    }
    pending_words_ = ParseWords(o.words);
    pending_guessed_ = Letters(o.guessed);
    const std::optional<Screen> still = ScreenNamed(o.screen);
    still_ = still.has_value();
    force_column_ = o.column;
    still_hover_ = still_ && o.hover;
    // "0", "1" and "2" are cast to OverPlace values 0 to 2. Any other text except "yellow" leaves
    // over_place_ empty, so each puzzle rolls its place.
    if (o.over == "0" || o.over == "1" || o.over == "2") {
        over_place_ = static_cast<OverPlace>(o.over[0] - '0');
    } else if (o.over == "yellow") {
        over_place_ = OverPlace::Yellow;
    }
    NewPuzzle();
    if (still) {
        state_.screen = *still;
        // A still game-over screen appends every unguessed letter of the words, so it shows a
        // solved puzzle.
        if (*still == Screen::Over && !Finished()) {
            // A still game-over screen shows the game won with the letters still missing.
            for (const std::string& w : state_.words) {
                for (char c : w) {
                    if (state_.guessed.find(c) == std::string::npos) {
                        state_.guessed += c;
                    }
                }
            }
        }
    }
    state_.hover = still_hover_;
}

// mulberry32, as the page computes it.
double PracticeGame::Next() {
    // The result is the 32-bit output divided by 2^32, so it lies in [0, 1).
    rng_ += 0x6d2b79f5U;
    std::uint32_t t = rng_;
    t = (t ^ (t >> 15)) * (t | 1U);
    t ^= t + (t ^ (t >> 7)) * (t | 61U);
    return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
}

void PracticeGame::NewPuzzle() {
    // The column, count and place are drawn even when options override them, so later draws do not
    // depend on the options.
    const double column_roll = Next();
    const int count = 1 + RandInt(kMaxWords);
    state_.column = force_column_ || column_roll < 0.2;
    const int place_roll = RandInt(4);
    state_.over = over_place_ ? *over_place_ : static_cast<OverPlace>(place_roll);
    std::vector<std::string> words;
    if (pending_words_) {
        words = *pending_words_;
        pending_words_.reset();
    } else {
        for (int i = 0; i < count; ++i) {
            words.push_back(word_list_[static_cast<size_t>(RandInt(static_cast<int>(word_list_.size())))]);
        }
    }
    // A column puzzle keeps only its first word.
    if (state_.column) {
        words.resize(1);
    }
    state_.words = words;
    // The pinned guesses apply to the first puzzle only; later puzzles start with none.
    state_.guessed = pending_guessed_;
    pending_guessed_.clear();
}

bool PracticeGame::InPuzzle(char c) const {
    return std::any_of(state_.words.begin(), state_.words.end(),
                       [c](const std::string& w) { return w.find(c) != std::string::npos; });
}

bool PracticeGame::Finished() const {
    return PuzzleSolved(state_) || WrongCount(state_) >= kMaxWrong;
}

int PracticeGame::PuzzleTokens() const {
    return TokensWon(state_.words, WrongCount(state_), PuzzleSolved(state_));
}

void PracticeGame::EndGame() {
    state_.screen = Screen::Over;
    games_ += 1;
    if (PuzzleSolved(state_)) {
        won_ += 1;
    }
    tokens_ += PuzzleTokens();
}

const Box* PracticeGame::ScreenButton() const {
    switch (state_.screen) {
        case Screen::Start:
            return &kStartButton;
        case Screen::Dialog1:
            return &kDialog1Ok;
        case Screen::Dialog2:
            return &kDialog2Ok;
        case Screen::Over:
            // The yellow layout uses the next button. Any other place indexes kOverOk by its
            // value.
            return state_.over == OverPlace::Yellow ? &kNextButton
                                                    : &kOverOk[static_cast<int>(state_.over)];
        case Screen::Board:
            break;
    }
    return nullptr;
}

bool PracticeGame::OnClick(int x, int y) {
    const Box* button = ScreenButton();
    if (button != nullptr && Inside(x, y, *button)) {
        switch (state_.screen) {
            case Screen::Start:
                state_.screen = Screen::Dialog1;
                break;
            case Screen::Dialog1:
                state_.screen = Screen::Dialog2;
                break;
            case Screen::Dialog2:
                state_.screen = Screen::Board;
                // Pinned guesses can already finish the puzzle, and then the board goes straight
                // to game over.
                if (Finished()) {
                    EndGame();
                }
                break;
            case Screen::Over: {
                // The start-or-dialog roll is drawn before NewPuzzle's own draws, and that order
                // fixes the puzzle sequence for a seed.
                const bool to_start = Next() < 0.5;
                NewPuzzle();
                state_.screen = to_start ? Screen::Start : Screen::Dialog1;
                break;
            }
            case Screen::Board:
                break;
        }
        return true;
    }
    if (state_.screen == Screen::Board) {
        for (int i = 0; i < 26; ++i) {
            const char letter = static_cast<char>('a' + i);
            // A click on a letter already guessed does nothing and returns false, so Press counts
            // it as stray.
            if (Inside(x, y, LetterCell(i)) && state_.guessed.find(letter) == std::string::npos) {
                state_.guessed += letter;
                if (Finished()) {
                    EndGame();
                }
                return true;
            }
        }
    }
    return false;
}

void PracticeGame::Press(int x, int y) {
    if (still_) {
        return;
    }
    // A press that changes nothing counts as stray. Hover is then recomputed against the button of
    // the screen the press may have moved to.
    if (!OnClick(x, y)) {
        stray_ += 1;
    }
    const Box* button = ScreenButton();
    state_.hover = button != nullptr && Inside(x, y, *button);
}

bool PracticeGame::SetHover(bool on) {
    // Returns whether hover changed, so an unchanged hover reports false.
    if (on == state_.hover) {
        return false;
    }
    state_.hover = on;
    return true;
}

bool PracticeGame::Move(int x, int y) {
    // A still screen's hover is pinned, so moves never change it.
    if (still_hover_) {
        return false;
    }
    const Box* button = ScreenButton();
    return SetHover(button != nullptr && Inside(x, y, *button));
}

bool PracticeGame::Leave() {
    return SetHover(false);  // the page drops even a still screen's hover here
}

// Shows the games played, games won, tokens and stray presses counted so far.
std::string PracticeGame::Title() const {
    return "Hangman Practice - games " + std::to_string(games_) + " won " + std::to_string(won_) +
           " tokens " + std::to_string(tokens_) + " stray " + std::to_string(stray_);
}

}  // namespace tresmic::practice
