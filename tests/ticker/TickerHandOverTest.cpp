/*
 * Tests TickerHandOver, which sits between the ticker thread and the strip and shares a
 * TickerOutcome. Arrived reports whether the strip can be made from a window and an area, and ends
 * the outcome when it cannot. Sink gives a callback that forwards items only while the hand-over
 * lives. Destroying it before arrival ends the run with kTickerNoStatusBar, unless Dismiss was
 * called first.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "ticker/TickerHandOver.h"

namespace tresmic {
namespace {

std::vector<TickerItem> OneItem() {
    return std::vector<TickerItem>(1);
}

TEST(TickerHandOver, ArrivalEndsTheRunOnlyWhenTheStripCannotBeMade) {
    struct Case {
        bool window;
        bool area;
        bool made;
        int exit_code;
        const char* status;  // "" for none
    };
    // Without a window the status is kTickerNoStatusBar, whatever the area. A window with no area
    // gives kTickerNoStatusBarSize, and having both leaves the run going.
    const Case cases[] = {
        {true, true, true, TickerOutcome::kRunning, ""},
        {false, true, false, 1, kTickerNoStatusBar},
        {false, false, false, 1, kTickerNoStatusBar},
        {true, false, false, 1, kTickerNoStatusBarSize},
    };
    for (const Case& c : cases) {
        auto outcome = std::make_shared<TickerOutcome>();
        {
            TickerHandOver hand_over(outcome, [](std::vector<TickerItem>) {});
            EXPECT_EQ(hand_over.Arrived(c.window, c.area), c.made) << c.window << c.area;
        }
        // Going after the arrival adds nothing.
        EXPECT_EQ(outcome->ExitCode(), c.exit_code) << c.window << c.area;
        EXPECT_EQ(outcome->StatusText(), c.status) << c.window << c.area;
    }
}

TEST(TickerHandOver, AWindowGoneBeforeTheFileEndsTheRunAndDropsTheItems) {
    auto outcome = std::make_shared<TickerOutcome>();
    int posted = 0;
    std::function<void(std::vector<TickerItem>)> sink;
    {
        TickerHandOver hand_over(outcome, [&](std::vector<TickerItem> items) {
            posted += static_cast<int>(items.size());
        });
        sink = hand_over.Sink();
        // The sink is called from another thread, as the ticker thread would call it.
        std::thread ticker_thread([&] { sink(OneItem()); });
        ticker_thread.join();
        EXPECT_EQ(posted, 1);
    }
    EXPECT_EQ(outcome->ExitCode(), 1);
    EXPECT_EQ(outcome->StatusText(), kTickerNoStatusBar);
    // Once the hand-over is gone, the copied sink drops the items instead of posting them.
    sink(OneItem());
    EXPECT_EQ(posted, 1);
}

TEST(TickerHandOver, ADismissedHandOverEndsNothing) {
    auto outcome = std::make_shared<TickerOutcome>();
    {
        TickerHandOver hand_over(outcome, [](std::vector<TickerItem>) {});
        hand_over.Dismiss();
    }
    EXPECT_EQ(outcome->ExitCode(), TickerOutcome::kRunning);
    EXPECT_EQ(outcome->StatusText(), "");
}

}  // namespace
}  // namespace tresmic
