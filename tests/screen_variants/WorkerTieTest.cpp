// The start screen drawn at a display scale, read as the programs read it: the other views
// tried on the worker. At these scales the scaled start button's border passes for the edge
// marker at 100 %: the marker found so is not taken until the worker's tries beside it have
// answered, so no pass locates the game at the wrong scale, and the read is the original's.
#include <gtest/gtest.h>

#include <string>

#include "VariantReads.h"

namespace tresmic::testing {
namespace {

using variants::Variant;

struct TieCase {
    const char* screen;
    Variant variant;
};

void PrintTo(const TieCase& c, std::ostream* os) { *os << c.screen << " " << c.variant.Name(); }

Variant Scaled(variants::Scaling scaling, double factor, double phase_x, double phase_y) {
    Variant v;
    v.kind = Variant::Kind::Scale;
    v.scaling = scaling;
    v.factor = factor;
    v.phaseX = phase_x;
    v.phaseY = phase_y;
    return v;
}

class WorkerTieTest : public ::testing::TestWithParam<TieCase> {};

TEST_P(WorkerTieTest, NoPassTakesTheMarkerAtTheWrongScale) {
    const TieCase& c = GetParam();
    const PixelBuffer native = GameAreaOf(PracticeScreen(c.screen));
    const Reading expected = Read(native, 6);
    const PixelBuffer picture = variants::MakeVariant(native, c.variant, Rect{});

    BrowserOnFakeDesktop browser(picture, "Hangman - Chromium", 200);
    GameScreen screen(browser.desktop, browser.input, browser.clock);
    screen.SetViewTriesOnWorker(true);
    bool asked_beside = false;
    bool located = false;
    for (int i = 0; i < kVariantHeartbeats + 2 && !located; ++i) {
        screen.WaitForViewTrial();
        located = screen.LocateGameArea();
        asked_beside = asked_beside || screen.LastExplanation().find("being tried beside it") !=
                                           std::string::npos;
    }
    ASSERT_TRUE(located);
    EXPECT_TRUE(asked_beside) << "the tie this case is for did not arise";
    EXPECT_DOUBLE_EQ(screen.displayScale().factor, c.variant.factor);
    EXPECT_EQ(screen.ReadLocatedBoard().BoardState, expected.state);

    // The same picture read with the tries inside the pass: the same place, at the same scale.
    const Reading inline_read = Read(picture, kVariantHeartbeats);
    ASSERT_TRUE(inline_read.located);
    EXPECT_EQ(screen.origin(), inline_read.origin);
    EXPECT_DOUBLE_EQ(inline_read.scale.factor, c.variant.factor);
}

INSTANTIATE_TEST_SUITE_P(
    StartScreens, WorkerTieTest,
    ::testing::Values(TieCase{"start", Scaled(variants::Scaling::Pixelated, 1.25, 0, 0)},
                      TieCase{"start-hover", Scaled(variants::Scaling::Pixelated, 1.5, 0, 0)},
                      TieCase{"start", Scaled(variants::Scaling::Smoothed, 1.25, 0, 0)},
                      TieCase{"start", Scaled(variants::Scaling::Pixelated, 1.1, 0.47, 0.78)}));

}  // namespace
}  // namespace tresmic::testing
