#include "core/timer.h"

#include <gmock/gmock.h>

#include "support/frames.h"
#include "support/log_watch.h"

namespace veltrane::test {
namespace {

TimerContainer& Timers() { return TimerContainer::Shared(); }

void Pass(int milliseconds) {
    AdvanceClock(milliseconds / 1000.0);
    Timers().Update();
}

TEST(Timer, FiresOnceHoweverLateAndKeepsItsPhase) {
    const struct {
        int period, loop, elapsed, calls, counted, left;
        bool dead;
    } cases[] = {
        {100, 0, 99, 0, 0, 1, false},
        {100, 0, 100, 1, 1, 100, false},
        {100, 0, 350, 1, 3, 50, false},
        {100, 3, 350, 1, 3, 0, true},
        {100, 2, 550, 1, 5, 0, true},
        {0, 0, 500, 1, 1, 0, false},
        {INT32_MIN, 0, 500, 1, 1, INT32_MIN, false},
    };
    for (const auto& expected : cases) {
        int calls = 0;
        const auto timer = Make<Timer>(expected.period, expected.loop, [&] { ++calls; });
        Pass(expected.elapsed);
        EXPECT_EQ(
            std::tuple(calls, timer->CallCount, timer->CallCountDelta, timer->LeftTime, timer->Dead),
            std::tuple(expected.calls, expected.counted, expected.counted, expected.left, expected.dead));
        EXPECT_EQ(Timers().GetCount(), expected.dead ? 0 : 1);
        Timers().Clear();
    }
}

TEST(Timer, ThePassRunsNewestFirstAndSurvivesItsCallbacks) {
    std::string fired;
    const auto stopped = Make<Timer>(10, 0, [&] { fired += "stopped "; });
    Ref<Timer> renewed;
    renewed = Make<Timer>(10, 1, [&] {
        fired += "first ";
        renewed->ResetTimer(10, 1, [&] { fired += "renewed "; });
    });
    Make<Timer>(10, 1, [&] {
        stopped->Stop();
        Make<Timer>(0, 1, [&] { fired += "newcomer "; });
        throw Error(fired += "newest ");
    });

    Pass(10);
    EXPECT_EQ(fired, "newest first ");
    EXPECT_THAT(TakeProblems(), testing::SizeIs(1));
    Pass(10);
    EXPECT_EQ(fired, "newest first newcomer renewed ");
    EXPECT_EQ(Timers().GetCount(), 0);
}

TEST(Timer, ClearEndsThePassAndAClearedTimerCanBeReset) {
    int calls = 0;
    const auto older = Make<Timer>(10, 0, [&] { ++calls; });
    Make<Timer>(10, 0, [] { Timers().Clear(); });
    Pass(10);
    EXPECT_TRUE(older->Dead);

    for (int twice = 0; twice < 2; ++twice) older->ResetTimer(10, 0, [&] { calls += 10; });
    EXPECT_EQ(Timers().GetCount(), 1);
    Pass(10);
    EXPECT_EQ(calls, 10);
}

TEST(Timer, KeepsTimeWhenTheMillisecondClockWraps) {
    AdvanceClock(2147480);
    const auto timer = Make<Timer>(10000, 0, nullptr);
    Pass(6000);
    EXPECT_NEAR(timer->LeftTime, 4000, 512);
    Pass(6000);
    EXPECT_EQ(timer->CallCount, 1);
}

}  // namespace
}  // namespace veltrane::test
