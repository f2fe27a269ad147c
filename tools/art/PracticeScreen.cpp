/*
 * Builds the picture of one practice-game screen from the named sprite sheets and a ScreenState.
 * ComposeScreen picks the layers for the current screen. DrawBoard picks hangman, tile and letter
 * frames from the guessed letters. On the game-over screen, DrawResult adds the won or lost panel
 * with the centred token count. WrongCount and PuzzleSolved derive the game's progress from words
 * and guessed alone, and both drawing helpers call them. Every sprite is fetched by name through
 * PracticeSprites::operator[], which uses map::at, so the names built here must match the ones
 * DrawSprites stores.
 */
#include "PracticeScreen.h"

#include "PracticeLayout.h"

namespace tresmic::practice {
namespace {

// A letter counts as played once it appears anywhere in guessed; repeats make no difference.
bool Played(const ScreenState& state, char letter) {
    return state.guessed.find(letter) != std::string::npos;
}

void DrawBoard(const PracticeSprites& sprites, const ScreenState& state, PixelBuffer& canvas) {
    Blit(canvas, sprites["board-bg"], 0, 0);
    // The hangman sheet holds one stage per column, so the stage is the wrong count, capped at
    // kMaxWrong; with 3 wrong letters the copy starts at x = 3 * kHangman.w.
    const int wrong = std::min(WrongCount(state), kMaxWrong);
    Blit(canvas, sprites["hangman"], wrong * kHangman.w, 0, kHangman.w, kHangman.h, kHangman.x,
         kHangman.y);
    // Unrevealed letters are shown in red only on the game-over screen of a lost game; during play
    // they stay blank.
    const bool lost = state.screen == Screen::Over && !PuzzleSolved(state);
    // The boxes are indexed like the words, so boxes[i][k] is where letter k of word i goes, in a
    // row or in a column depending on state.column.
    const auto boxes = TileBoxes(state.words, state.column);
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t k = 0; k < boxes[i].size(); ++k) {
            const char letter = state.words[i][k];
            int frame = kTileBlankFrame;
            // Frame choice for letter 'c': played gives kTileBlueFrame + 2 = 3; unplayed after a
            // loss gives kTileRedFrame + 2 = 29; otherwise the blank frame 0. This relies on words
            // holding only 'a'..'z'.
            if (Played(state, letter)) {
                frame = kTileBlueFrame + (letter - 'a');
            } else if (lost) {
                frame = kTileRedFrame + (letter - 'a');
            }
            const Box& b = boxes[i][k];
            Blit(canvas, sprites["tiles"], frame * kTileSize, 0, kTileSize, kTileSize, b.x, b.y);
        }
    }
    for (int i = 0; i < 26; ++i) {
        // Letter buttons a..z use frames 0..25 of the letter sheet; once a letter is played, its
        // cell shows the shared used-letter face, frame 26.
        const int frame = Played(state, static_cast<char>('a' + i)) ? kUsedLetterFrame : i;
        const Box cell = LetterCell(i);
        Blit(canvas, sprites["letters"], frame * kCellWidth, 0, kCellWidth, kCellHeight, cell.x,
             cell.y);
    }
}

void DrawResult(const PracticeSprites& sprites, const ScreenState& state, PixelBuffer& canvas) {
    const bool won = PuzzleSolved(state);
    Blit(canvas, sprites[won ? "panel-won" : "panel-lost"], kOverPanel.x, kOverPanel.y);
    // The token count comes from TokensWon, given the words, the wrong count and whether the
    // puzzle was solved, and is drawn digit by digit from the digit sheet.
    const std::string number = std::to_string(TokensWon(state.words, WrongCount(state), won));
    // Each game-over place has its own result area, indexed by the OverPlace value 0 to 3.
    const Area& area = kResultArea[static_cast<int>(state.over)];
    int width = 0;
    for (char c : number) {
        width += sprites.digit_width[static_cast<size_t>(c - '0')];
    }
    // The number is centred inside the inclusive area: with left 100, right 199 and a total digit
    // width of 30, x = 100 + (100 - 30) / 2 = 135.
    int x = area.left + (area.right - area.left + 1 - width) / 2;
    const int y = area.top + kResultDigitsTop;
    const PixelBuffer& digits = sprites["digits"];
    for (char c : number) {
        const size_t d = static_cast<size_t>(c - '0');
        Blit(canvas, digits, sprites.digit_x[d], 0, sprites.digit_width[d], digits.height(), x, y);
        x += sprites.digit_width[d];
    }
    // The TOKENS label sits 3 pixels right of the area and 1 pixel below the digits' top.
    Blit(canvas, sprites["label-tokens"], area.right + 3, y + 1);
    const std::string hover = state.hover ? "-hover" : "";
    // Only the yellow place shows the next-game button; places 0 to 2 show the green OK sprite
    // "ok-over0" to "ok-over2", with "-hover" added while the pointer rests on it.
    if (state.over == OverPlace::Yellow) {
        Blit(canvas, sprites["btn-next" + hover], kNextButton.x, kNextButton.y);
    } else {
        const int place = static_cast<int>(state.over);
        Blit(canvas, sprites["ok-over" + std::to_string(place) + hover], kOverOk[place].x,
             kOverOk[place].y);
    }
}

}  // namespace

// Each character of guessed that occurs in no word adds one, so a wrong letter listed twice would
// count twice; the header expects each letter once.
int WrongCount(const ScreenState& state) {
    int wrong = 0;
    for (char c : state.guessed) {
        bool found = false;
        for (const std::string& w : state.words) {
            found = found || w.find(c) != std::string::npos;
        }
        wrong += found ? 0 : 1;
    }
    return wrong;
}

// A puzzle with no words, or only empty words, counts as solved.
bool PuzzleSolved(const ScreenState& state) {
    for (const std::string& w : state.words) {
        for (char c : w) {
            if (!Played(state, c)) {
                return false;
            }
        }
    }
    return true;
}

// The canvas starts blank at the full canvas size; every branch then covers it with a full-size
// background, either the start page or the board.
PixelBuffer ComposeScreen(const PracticeSprites& sprites, const ScreenState& state) {
    PixelBuffer canvas(kCanvasWidth, kCanvasHeight);
    const std::string hover = state.hover ? "-hover" : "";
    switch (state.screen) {
        case Screen::Start:
            Blit(canvas, sprites["start-bg"], 0, 0);
            Blit(canvas, sprites["btn-start" + hover], kStartButton.x, kStartButton.y);
            break;
        case Screen::Dialog1:
            DrawBoard(sprites, state, canvas);
            Blit(canvas, sprites["dialog1"], kDialog1Box.x, kDialog1Box.y);
            Blit(canvas, sprites["ok-dialog1" + hover], kDialog1Ok.x, kDialog1Ok.y);
            break;
        case Screen::Dialog2:
            DrawBoard(sprites, state, canvas);
            Blit(canvas, sprites["dialog2"], kDialog2Box.x, kDialog2Box.y);
            Blit(canvas, sprites["ok-dialog2" + hover], kDialog2Ok.x, kDialog2Ok.y);
            break;
        case Screen::Board:
            DrawBoard(sprites, state, canvas);
            break;
        case Screen::Over:
            DrawBoard(sprites, state, canvas);
            DrawResult(sprites, state, canvas);
            break;
    }
    return canvas;
}

}  // namespace tresmic::practice
