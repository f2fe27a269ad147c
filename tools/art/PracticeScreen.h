#pragma once
// Composes a screen of the practice game from its sprites, exactly as practice/game.js does.
#include <string>
#include <vector>

#include "PracticeSprites.h"
#include "base/PixelBuffer.h"

namespace tresmic::practice {

enum class Screen { Start, Dialog1, Dialog2, Board, Over };

// Game-over places: the three green OK buttons the reader tries in turn, then the yellow one.
enum class OverPlace { First = 0, Second = 1, Third = 2, Yellow = 3 };

struct ScreenState {
    Screen screen = Screen::Start;
    std::vector<std::string> words;  // lower-case letters
    std::string guessed;             // letters played, lower case, each once
    bool column = false;             // one word drawn downwards
    OverPlace over = OverPlace::First;
    bool hover = false;  // the pointer rests on the screen's button
};

// Letters of guessed that are in no word.
int WrongCount(const ScreenState& state);
// Every letter of every word has been played.
bool PuzzleSolved(const ScreenState& state);

// The canvas as the page draws it for state.
PixelBuffer ComposeScreen(const PracticeSprites& sprites, const ScreenState& state);

}  // namespace tresmic::practice
