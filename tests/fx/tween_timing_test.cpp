/*
 * Spawns tweens from JSON settings, steps the clock in quarter-second frames and compares the x
 * position with worked values. StartTween uses up the first frame, from which a tween without
 * delay counts its time, so ValueAfter(n) reads it n quarters into its run. Restarts, pauses and
 * finish callbacks are checked against the same count.
 */
#include "fx/tweens/lum_tween_base.h"
#include "support/frames.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

// Its x position is its value, and its first frame is over.
LumTweenBase& StartTween(const std::string& settings = R"("lifeTime": 1)") {
    auto& tween = SpawnAs<LumTweenBase>(R"({"type": "LumTweenPosition", "to": [1], )" + settings + "}");
    RunFrames(1, 0.25);
    return tween;
}

float ValueOf(const LumTweenBase& tween) { return tween.GetTransform().GetLocalPosition().x; }

float ValueAfter(int quarterSeconds, const LumTweenBase& tween) {
    RunFrames(quarterSeconds, 0.25);
    return ValueOf(tween);
}

TEST(TweenTiming, GivesTheValueOfItsStylePeriodDelayAndCurve) {
    // Nine quarters are 2.25 s: Once holds 1, and Loop is 0.25 into its third round. Five quarters
    // are 1.25 s: PingPong is back at 0.75, while style 3 runs on to 1.25. The curve raises the
    // end value to 3, but not with a lifeTime of 0.
    const std::tuple<const char*, int, float> cases[] = {
        {R"("style": "Once")", 2, 0.5f},
        {R"("style": "Once")", 9, 1},
        {R"("style": "Loop")", 9, 0.25f},
        {R"("style": "PingPong")", 5, 0.75f},
        {R"("style": 3)", 5, 1.25f},
        {R"("lifeTime": 0.01, "curve": [[0, 0], [1, 3]])", 1, 3},
        {R"("lifeTime": 0, "curve": [[0, 0], [1, 3]])", 1, 1},
        {R"("lifeTime": -1, "style": "Forever")", 3, 1},
        {R"("lifeTime": 1e-40, "style": "Loop")", 3, 0},
        {R"("curve": [])", 2, 0},
        // The delay runs out in the first of these frames, and the rest of that frame does not count.
        {R"("startDealy": 0.3)", 2, 0.25f},
    };
    for (const auto& [settings, quarters, value] : cases)
        EXPECT_NEAR(ValueAfter(quarters, StartTween(settings)), value, 1e-5) << settings;
}

TEST(TweenTiming, FinishesOnceAndOnlyWithAPeriod) {
    LumTweenBase &tween = StartTween(), &jump = StartTween(R"("lifeTime": 0)");
    int finishes = 0;
    tween.onFinished = jump.onFinished = [&] { ++finishes; };
    RunFrames(2, 0.25);
    EXPECT_EQ(finishes, 0);
    RunFrames(9, 0.25);
    EXPECT_EQ(finishes, 1);

    // The time is already past the end, so a resumed tween finishes again in the next frame.
    tween.Resume();
    RunFrames(1, 0.25);
    EXPECT_EQ(finishes, 2);
}

TEST(TweenTiming, LetsTheFinishCallbackRestartOrDestroyIt) {
    const Handle<LumTweenBase> tween = StartTween();
    // The fourth frame finishes and restarts the tween, so the fifth shows 0.25. Three more finish
    // it again, and the second callback destroys it.
    tween->onFinished = [&] {
        tween->SetToStart();
        tween->onFinished = [&] { tween->GetGameObject().DestroyNow(); };
    };
    EXPECT_FLOAT_EQ(ValueAfter(5, *tween), 0.25f);
    RunFrames(4, 0.25);
    EXPECT_FALSE(tween);
}

TEST(TweenTiming, RestartsOnEnableButNotBeforeItsFirstFrame) {
    auto& tween = SpawnAs<LumTweenBase>(R"({"type": "LumTweenPosition", "from": [2], "to": [3]})");
    // Before the first frame this changes nothing: x stays 0 instead of jumping to 2.
    tween.SetToStart();
    EXPECT_EQ(ValueOf(tween), 0);
    EXPECT_FLOAT_EQ(ValueAfter(3, tween), 2.5f);
    tween.SetEnabled(false);
    tween.SetEnabled(true);
    EXPECT_EQ(ValueOf(tween), 2);
}

TEST(TweenTiming, LeavesPausesOutOfItsTime) {
    LumTweenBase& tween = StartTween();
    RunFrames(1, 0.25);
    tween.Pause();
    EXPECT_FLOAT_EQ(ValueAfter(8, tween), 0.25f);
    tween.Resume();
    // A second Resume must not take the pause off again.
    tween.Resume();
    EXPECT_FLOAT_EQ(ValueAfter(1, tween), 0.5f);

    LumTweenBase& delayed = StartTween(R"("startDealy": 0.75)");
    delayed.Pause();
    RunFrames(8, 0.25);
    delayed.Resume();
    EXPECT_EQ(ValueAfter(1, delayed), 0);
    EXPECT_FLOAT_EQ(ValueAfter(2, delayed), 0.25f);
}

TEST(TweenTiming, KeepsAStartTimeAcrossRestartsUnlessItIsZero) {
    LumTweenBase& tween = StartTween();
    tween.SetStartTime(Time::GetTime() + 1.5f);
    EXPECT_EQ(ValueAfter(5, tween), 0);
    tween.SetToStart();
    EXPECT_FLOAT_EQ(ValueAfter(3, tween), 0.5f);

    // Counted from time zero the tween is long past its end. SetToStart then treats the zero as
    // unset and starts from the present.
    tween.SetStartTime(0);
    EXPECT_EQ(ValueAfter(1, tween), 1);
    tween.SetToStart();
    EXPECT_FLOAT_EQ(ValueAfter(1, tween), 0.25f);
}

TEST(TweenTiming, FollowsTheTimeScaleUnlessToldNotTo) {
    Time::SetTimeScale(0);
    const LumTweenBase &scaled = StartTween(),
                       &unscaled = StartTween(R"("ignoreTimeScale": true, "startDealy": 0.5)");
    // The frame in StartTween and the first of these use up the delay of 0.5 s, and the other two
    // bring the unscaled value to 0.5.
    EXPECT_EQ(ValueAfter(3, scaled), 0);
    EXPECT_FLOAT_EQ(ValueOf(unscaled), 0.5f);
}

}  // namespace
}  // namespace veltrane::test
