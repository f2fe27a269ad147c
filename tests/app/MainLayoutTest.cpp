/*
 * Tests LayOutMainWindow, which returns the box of every main-window control for a client size and
 * a density percentage; the call without arguments gives the 96 dpi layout. Controls flattens a
 * layout into a fixed, named order, so two layouts compare element by element and a failure names
 * its control. The tests pin exact boxes at 96 dpi and check that panes and ticker follow the
 * bottom-right corner of a larger client while the other controls stay put. They also check that
 * scaled layouts stay within a pixel of the exact scaled sizes and that neighbours still touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/MainLayout.h"

namespace tresmic::testing {
namespace {

struct Named {
    const char* name;
    ControlBox box;
};

// The order here must match the want table below and the index pairing in the scaling test, where
// index 0, the display, gets its one-pixel allowance.
std::vector<Named> Controls(const MainLayout& l) {
    return {{"display", l.board_display},    {"list", l.candidate_list},
            {"Alpha", l.order_buttons[0]},   {"Length", l.order_buttons[1]},
            {"Random", l.order_buttons[2]},  {"Show Hint", l.show_hint},
            {"Play Hint", l.play_hint},      {"AutoPlay", l.auto_play},
            {"Collapse", l.collapse},        {"ticker host", l.ticker_host},
            {"pane 0", l.panes[0]},          {"pane 1", l.panes[1]},
            {"pane 2", l.panes[2]},          {"pane 3", l.panes[3]},
            {"pane 4", l.panes[4]}};
}

TEST(MainLayoutTest, PlacesEveryControlOnTheSkinAt96Dpi) {
    const std::vector<Named> got = Controls(LayOutMainWindow());
    // Each box reads as left, top, width and height; pane 1, for instance, ends at 168 + 59 = 227.
    const std::vector<ControlBox> want = {
        {8, 11, 220, 76},  {8, 102, 211, 75}, {8, 87, 70, 15},    {78, 87, 70, 15},
        {148, 87, 71, 15}, {12, 234, 93, 32}, {12, 268, 93, 32},  {123, 234, 93, 32},
        {123, 268, 93, 32}, {152, 311, 71, 14}, {9, 307, 143, 17}, {168, 307, 59, 15},
        {9, 195, 102, 13}, {112, 195, 110, 13}, {9, 208, 213, 15}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].box, want[i]) << got[i].name;
    }
}

TEST(MainLayoutTest, PanesAndTickerKeepToTheBottomRightOfALargerClient) {
    // The third argument is the density percentage; at 100 % only the enlarged client differs from
    // the base layout.
    const MainLayout l = LayOutMainWindow(kMainClientWidth + 40, kMainClientHeight + 10, 100);
    const MainLayout base = LayOutMainWindow();
    EXPECT_EQ(l.ticker_host.left, base.ticker_host.left + 40);
    EXPECT_EQ(l.ticker_host.top, base.ticker_host.top + 10);
    EXPECT_EQ(l.panes[1].right(), kMainClientWidth + 40);
    // The candidate list, near the top left, is not moved by the extra room.
    EXPECT_EQ(l.candidate_list, base.candidate_list);
    // Pane indexes outside 0 to 4 give an empty box on both sides.
    EXPECT_EQ(PaneBox(5, 227, 328), ControlBox{});
    EXPECT_EQ(PaneBox(-1, 227, 328), ControlBox{});
}

TEST(MainLayoutTest, ScalesWithTheDensityAndNeighboursStillTouch) {
    const MainLayout base = LayOutMainWindow();
    for (const int percent : {125, 150, 175, 200}) {
        SCOPED_TRACE(percent);
        const MainLayout l = LayOutMainWindow(percent);
        // Rounds the exact scaled size to the nearest pixel; for a width of 10 at 125 %, (1250 +
        // 50) / 100 = 13.
        const int width = (kMainClientWidth * percent + 50) / 100;
        const int height = (kMainClientHeight * percent + 50) / 100;
        const std::vector<Named> got = Controls(l);
        const std::vector<Named> at96 = Controls(base);
        for (size_t i = 0; i < got.size(); ++i) {
            const ControlBox& b = got[i].box;
            EXPECT_GE(b.left, 0) << got[i].name;
            // The display reaches a pixel past the right edge, where the client clips it.
            EXPECT_LE(b.right(), width + (i == 0 ? 2 : 0)) << got[i].name;
            EXPECT_LE(b.bottom(), height) << got[i].name;
            // Within a pixel of the exact scaled size.
            EXPECT_NEAR(b.width, at96[i].box.width * percent / 100.0, 1.0) << got[i].name;
            EXPECT_NEAR(b.height, at96[i].box.height * percent / 100.0, 1.0) << got[i].name;
        }
        // After rounding, the order buttons still abut, the order row sits directly on the list,
        // pane 2 sits on pane 4, and pane 1 reaches the right edge, so no gap or overlap opens.
        EXPECT_EQ(l.order_buttons[0].right(), l.order_buttons[1].left);
        EXPECT_EQ(l.order_buttons[1].right(), l.order_buttons[2].left);
        EXPECT_EQ(l.order_buttons[0].bottom(), l.candidate_list.top);
        EXPECT_EQ(l.panes[2].bottom(), l.panes[4].top);
        EXPECT_EQ(l.panes[1].right(), width);
    }
    const MainLayout twice = LayOutMainWindow(200);
    // At 200 % every figure of the 96 dpi box doubles exactly: {148, 87, 71, 15} becomes {296,
    // 174, 142, 30}, and pane 0's {9, 307, 143, 17} becomes {18, 614, 286, 34}.
    EXPECT_EQ(twice.order_buttons[2], (ControlBox{296, 174, 142, 30}));
    EXPECT_EQ(twice.panes[0], (ControlBox{18, 614, 286, 34}));
}

}  // namespace
}  // namespace tresmic::testing
