#pragma once
// A variant of a practice screen read beside its original: the same board, the same result
// number, and every click point, mapped back to the game, on the same game pixel.
#include <gtest/gtest.h>

#include <string>

#include "../screen_read/BoardReading.h"
#include "../support/ClickLanding.h"
#include "../screen_read/ReaderFixture.h"
#include "ScreenVariants.h"
#include "vision/Capture.h"

namespace tresmic::testing {

inline const char* const kVariantScreens[] = {"start",        "start-hover", "dialog1", "dialog2",
                                             "board-rows",   "board-column", "over-0", "over-1",
                                             "over-2",       "over-yellow"};

// The part of an 800 x 600 fixture that holds every marker, button, word and letter the reader
// looks at (a little more than the scaled fixtures keep: the finder takes no window 400 pixels
// high or less). Scaled up, the whole window would only cost.
inline PixelBuffer GameAreaOf(const PixelBuffer& window) {
    return CutArea(window, 20, 120, 779, 579);
}

// A search cycle at the game's own pixels and one more for the views tried after it.
inline constexpr int kVariantHeartbeats = 12;

inline void ExpectReadsAsOriginal(const Reading& got, const Reading& expected,
                                  const variants::Variant& v) {
    ASSERT_TRUE(expected.located);
    ASSERT_TRUE(got.located);
    ExpectSameBoard(got, expected);
    EXPECT_EQ(got.letterGrid, expected.letterGrid);
    if (v.kind != variants::Variant::Kind::Scale) {
        EXPECT_EQ(got.windowButtons, expected.windowButtons);
        EXPECT_EQ(got.windowLetterGrid, expected.windowLetterGrid);
        return;
    }
    // Only the buttons that show are clicked; another may lie partly off the picture.
    ExpectClicksLandOnTheirGamePixels(got, v.factor, v.phaseX, v.phaseY, true, BoardMarkerLayout);
}

}  // namespace tresmic::testing
