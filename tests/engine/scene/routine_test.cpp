/*
 * Runs coroutines on a component and checks when they resume, where their exceptions go and when
 * their state is released.
 */
#include <gmock/gmock.h>

#include "engine/scene/game_object.h"
#include "support/frames.h"
#include "support/log_watch.h"

namespace veltrane {
namespace {

using namespace test;

struct Host : Component {};

// Waits a frame first, so the exception comes out of a resumed routine and not out of the call
// that starts it.
Routine FailLater() {
    co_await NextFrame();
    throw Error("inner");
}

// The trace is held by reference across suspensions, so it must outlive the routine.
Routine Outer(std::string& trace) {
    trace += "start ";
    try {
        co_await FailLater();
    } catch (const Error&) {
        trace += "caught ";
    }
    co_await WaitSeconds(0.09f);
    trace += "waited ";
    co_await FailLater();
}

TEST(Routine, RunsAcrossFramesAndPassesExceptionsUp) {
    std::string trace;
    GameObject::Create("host").AddComponent<Host>().StartRoutine(Outer(trace));
    EXPECT_EQ(trace, "start ");
    // The wait begins in frame 1 and is still open after frame 5. It ends in frame 6, which leaves
    // frame 7 for the second, uncaught exception.
    RunFrames(5);
    EXPECT_EQ(trace, "start caught ");
    RunFrames(2);
    EXPECT_EQ(trace, "start caught waited ");
    EXPECT_THAT(TakeProblems(), testing::ElementsAre("Exception: inner"));
}

// The routine keeps its own copy of steps while it exists, so the use count tells whether its
// state was released.
Routine Hold(std::shared_ptr<int> steps, Action eachFrame) {
    for (;; ++*steps) {
        co_await NextFrame();
        eachFrame();
    }
}

TEST(Routine, EndsWithItsComponentAndReleasesWhatItHoldsEvenFromInside) {
    const auto steps = std::make_shared<int>();
    Host& host = GameObject::Create("host").AddComponent<Host>();
    host.StartRoutine(Hold(steps, [&] { host.DestroyNow(); }));
    host.StartRoutine(Hold(steps, nullptr));
    RunFrames(3);
    // The first routine destroys its host, counts one step and stops at its next wait. The second
    // is not resumed at all, or the count would differ.
    EXPECT_EQ(*steps, 1);
    EXPECT_EQ(steps.use_count(), 1);
}

}  // namespace
}  // namespace veltrane
