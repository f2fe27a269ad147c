#pragma once
// One browser window on a fake desktop showing a picture of the game, located and read by the
// game screen: what the reader makes of it, in game pixels and in the window pixels clicked.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoardValues.h"
#include "../support/BrowserOnFakeDesktop.h"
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
    BrowserOnFakeDesktop browser(std::move(picture), "Hangman - Chromium", 200);
    browser.desktop.SetScaleHint(scale_hint);
    Reading r;
    {
        GameScreen screen(browser.desktop, browser.input, browser.clock);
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
                r.result = screen.LastRead().ResultNumber;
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
    return r;
}

}  // namespace tresmic::testing
