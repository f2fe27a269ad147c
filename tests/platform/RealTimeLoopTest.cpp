// The command line's event loop: timer semantics on manual time, and the blocking run in real
// time.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/RealTimeLoop.h"
#include "platform/SystemClock.h"
#include "platform/fake/FakeClock.h"

namespace tresmic {
namespace {

class RealTimeLoopTest : public ::testing::Test {
  protected:
    RealTimeLoopTest() {
        loop.SetHandler([this](int id) {
            fired.push_back(id);
            if (on_fire) {
                on_fire(id);
            }
        });
    }
    void AdvanceAndPump(std::uint64_t ms) {
        clock.Advance(ms);
        loop.PumpMessages();
    }

    FakeClock clock{0xFFFFFF00u};  // close to the tick's wrap
    RealTimeLoop loop{clock};
    std::vector<int> fired;
    std::function<void(int)> on_fire;
};

TEST_F(RealTimeLoopTest, TimerFiresEachPeriodOnlyWhenPumped) {
    loop.Arm(104, 500);
    AdvanceAndPump(499);
    EXPECT_TRUE(fired.empty());
    AdvanceAndPump(1);  // across the 32-bit wrap of the tick
    EXPECT_EQ(fired, std::vector<int>{104});
    loop.PumpMessages();
    EXPECT_EQ(fired.size(), 1u);

    // Time passing without a pump delivers nothing; the late pump delivers one expiry and the
    // next falls a full period after it.
    clock.Advance(2000);
    EXPECT_EQ(fired.size(), 1u);
    loop.PumpMessages();
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_EQ(loop.MsUntilNextTimer(), 500u);
}

TEST_F(RealTimeLoopTest, ReArmingReplacesThePeriodAndRestarts) {
    loop.Arm(105, 100);
    AdvanceAndPump(90);
    loop.Arm(105, 50);
    AdvanceAndPump(49);
    EXPECT_TRUE(fired.empty());
    AdvanceAndPump(1);
    EXPECT_EQ(fired, std::vector<int>{105});
    AdvanceAndPump(50);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(RealTimeLoopTest, AKilledTimerNeverFiresEvenWhenAlreadyDue) {
    loop.Arm(1, 100);
    loop.Arm(2, 100);
    loop.Arm(3, 100);
    on_fire = [this](int id) {
        if (id == 1) {
            loop.Kill(2);
        }
    };
    AdvanceAndPump(100);
    EXPECT_EQ(fired, (std::vector<int>{1, 3})) << "ties fire in arming order";
    EXPECT_FALSE(loop.IsArmed(2));
    loop.Kill(99);  // unknown ids are ignored
    AdvanceAndPump(1000);
    EXPECT_EQ(fired, (std::vector<int>{1, 3, 1, 3}));
}

TEST_F(RealTimeLoopTest, AHandlerReArmingItselfFiresOncePerPump) {
    loop.Arm(7, 0);  // a zero period counts as 1 ms
    on_fire = [this](int id) { loop.Arm(id, 0); };
    AdvanceAndPump(1);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(loop.MsUntilNextTimer(), 1u);
}

TEST_F(RealTimeLoopTest, PostedCallsRunAtTheNextPumpBeforeTimers) {
    std::vector<std::string> order;
    loop.Arm(3, 10);
    on_fire = [&](int) { order.push_back("timer"); };
    loop.Post([&] { order.push_back("posted"); });
    EXPECT_TRUE(order.empty());
    AdvanceAndPump(10);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "timer"}));
}

TEST(RealTimeLoopRun, RunUntilSleepsToTheTimersAndWakesForAPost) {
    SystemClock clock;
    RealTimeLoop loop(clock);
    int fired = 0;
    loop.SetHandler([&](int) { ++fired; });
    loop.Arm(1, 10);
    const auto start = std::chrono::steady_clock::now();
    loop.RunUntil([&] { return fired >= 3; });
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(fired, 3);
    // Three periods, each short by less than the millisecond tick's granularity at most.
    EXPECT_GE(took, std::chrono::milliseconds(27)) << "timers never fire early";

    // Another thread's call ends a run that has no timer to wake it but the post.
    loop.Kill(1);
    std::atomic<bool> done{false};
    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        loop.Post([&] { done = true; });
    });
    loop.RunUntil([&] { return done.load(); }, 60000);
    poster.join();
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tresmic
