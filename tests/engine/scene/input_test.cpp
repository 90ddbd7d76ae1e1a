/*
 * Feeds raw events ahead of the frames and checks that quick changes are spread over several
 * frames instead of cancelling out.
 */
#include "engine/scene/input.h"

#include <gtest/gtest.h>

#include "support/frames.h"

namespace veltrane {
namespace {

TEST(Input, AClickWithinOneFrameIsSeenAsAFingerThatComesAndGoes) {
    Input::FeedMouseMove({10, 20});
    Input::FeedMouseButton(MouseButton::Left, true);
    Input::FeedMouseButton(MouseButton::Left, false);
    Input::FeedMouseMove({500, 500});
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        test::RunFrames();
        ASSERT_EQ(Input::GetTouches().size(), 1u);
        EXPECT_EQ(Input::GetTouches()[0].phase, phase);
        // The later move to (500, 500) is held back behind the release, so the finger also ends
        // where it was pressed.
        EXPECT_EQ(Input::GetMousePosition(), Vector2(10, 20));
    }
    test::RunFrames();
    EXPECT_TRUE(Input::GetTouches().empty());
}

TEST(Input, EachPressOfAKeyGoesDownInExactlyOneFrame) {
    // The second true is a repeat without a release between, so it adds no press.
    for (const bool down : {true, true, false, true, false}) Input::FeedKey(KeyCode::Escape, down);
    int presses = 0;
    // Six frames are enough for the five events even if each takes a frame of its own.
    for (int frame = 0; frame < 6; ++frame) {
        test::RunFrames();
        presses += Input::GetKeyDown(KeyCode::Escape);
    }
    EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace veltrane
