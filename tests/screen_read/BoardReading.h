#pragma once
// One browser window on a fake desktop showing a picture of the game, located and read by the
// game screen: what the reader makes of it, in game pixels and in the window pixels clicked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoardValues.h"
#include "platform/Platform.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeInput.h"
#include "screen/GameScreen.h"
#include "vision/Capture.h"

namespace tresmic::testing {

struct Reading {
    bool located = false;
    int layout = -1;
    Point origin;
    std::string state;
    std::string letters;
    std::vector<std::string> words;
    int result = -1;
    std::vector<Rect> buttons;  // game pixels
    Point letterGrid;
    DisplayScale scale;
    ZoomOut zoom;
    bool smoothedSeen = false;
    int factorsFitted = 0;
    // Window pixels the clicks would aim at: the button rectangles' corners and letter A.
    std::vector<Rect> windowButtons;
    Point windowLetterGrid;
};

// What the reader makes of the board, in game pixels: a scaled picture must give the 1x one's.
inline void ExpectSameBoard(const Reading& got, const Reading& expected) {
    EXPECT_EQ(got.state, expected.state);
    EXPECT_EQ(got.layout, expected.layout);
    EXPECT_EQ(got.origin, expected.origin);
    EXPECT_EQ(got.letters, expected.letters);
    EXPECT_EQ(got.words, expected.words);
    EXPECT_EQ(got.result, expected.result);
    EXPECT_EQ(got.buttons, expected.buttons);
}

inline Reading Read(PixelBuffer picture, int calls, std::optional<double> scale_hint = std::nullopt) {
    const int w = picture.width();
    const int h = picture.height();
    FakeDesktop desktop(w + 200, h + 200);
    FakeInput input({w + 200, h + 200});
    FakeClock clock;
    const WindowHandle window = desktop.AddWindow(
        0, 0, std::move(picture), FakeWindowTraits{"Hangman - Chromium", "Chrome_WidgetWin_1"});
    desktop.SetForeground(window);
    desktop.SetScaleHint(scale_hint);
    SetPlatform({&desktop, &desktop});
    Reading r;
    {
        GameScreen screen(desktop, input, clock);
        for (int i = 0; i < calls && !r.located; ++i) {
            r.located = screen.LocateGameArea();
        }
        r.smoothedSeen = screen.SmoothedScaleSeen();
        r.factorsFitted = screen.ScaleFactorsFitted();
        if (r.located) {
            r.state = screen.ReadLocatedBoard().BoardState;
            r.layout = screen.boardLayout();
            r.origin = screen.origin();
            r.letters = screen.LastRead().AvailableLetters;
            r.words = screen.LastRead().WordPatterns;
            if (r.state[kGameOverButton] == 'X') {
                r.result = screen.ReadResultNumber();
            }
            for (int i = 0; i < 4; ++i) {
                r.buttons.push_back(screen.ButtonRect(i));
                r.windowButtons.push_back(screen.ToWindowRect(screen.ButtonRect(i)));
            }
            r.letterGrid = screen.LastRead().LetterGridOrigin;
            r.windowLetterGrid = screen.ToWindowPoint(screen.LastRead().LetterGridOrigin);
            r.scale = screen.displayScale();
            r.zoom = screen.zoomOut();
        }
    }
    SetPlatform({});
    return r;
}

}  // namespace tresmic::testing
