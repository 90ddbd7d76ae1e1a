/*
 * Drives the gate in front of the console: tapping the corners in a set order, or swiping with set
 * finger counts, brings up the code panel, and the right code brings up the console. Tests change
 * the gate's settings before Load(), then gesture with AsksAfterTaps() or AsksAfterSwipes() and
 * type through OpensWith(). Progress through a gesture outlasts one helper call, so some tests
 * build a sequence from several calls.
 */
#include "base/sha256.h"
#include "console_scene.h"
#include "engine/scene/screen.h"

namespace veltrane::test {
namespace {

using enum ScreenCorner;

// Each just inside its corner of 180 by 320 pixels.
constexpr Vector2 topLeft{179, 1600}, topRight{900, 1600}, bottomRight{900, 319}, bottomLeft{179, 319};
constexpr Vector2 background{540, 300};

struct Gate : ConsoleScene {
    Gate() {
        Screen::Resize(1080, 1920);
        settings = {Sha256Hex("open@12345"), {2, 3, 2}, {TopLeft, BottomRight, TopRight, BottomLeft}};
    }

    static bool AsksAfterTaps(const std::vector<Vector2>& points = {topLeft, bottomRight, topRight,
                                                                    bottomLeft}) {
        for (const Vector2& point : points) Tap(point);
        RunFrames();
        return IsShown("pswpanel");
    }

    static bool AsksAfterSwipes(const std::vector<int>& fingerCounts) {
        for (const int count : fingerCounts) {
            // The fingers go through a phase together before frames run, so they count as one
            // swipe; the step from y 400 to 500 is its movement.
            for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}) {
                for (int finger = 0; finger < count; ++finger)
                    Input::FeedTouch(finger, phase,
                                     {400 + 50 * finger, phase == TouchPhase::Began ? 400 : 500});
                RunFrames();
            }
            RunFrames();
        }
        return IsShown("pswpanel");
    }

    static bool OpensWith(const std::string& code) {
        EXPECT_TRUE(AsksAfterTaps());
        TypeText(code);
        Click(Element("btnConfirm"));
        // A wrong code closes the panel just as the right one does, so the frame alone tells them
        // apart, and another try needs the corners again.
        EXPECT_FALSE(IsShown("pswpanel"));
        return IsShown("frame");
    }

    ConsoleGateSettings& settings = PlayerSettings::Current().console;
};

TEST_F(Gate, OnlyTheExactCodeOpensItAndThenForGood) {
    Load();
    for (const char* wrong : {"", "OPEN@12345", "open@1234"}) EXPECT_FALSE(OpensWith(wrong)) << wrong;
    EXPECT_TRUE(OpensWith("open@12345"));
    EXPECT_THAT(console.getLog(), testing::Not(testing::HasSubstr("open@")));

    Click(Element("btnHide"));
    EXPECT_FALSE(AsksAfterTaps());
    Click(Element("btnShow"));
    EXPECT_TRUE(IsShown("frame"));
}

TEST_F(Gate, WithoutACodeNoTextOpensIt) {
    // std::exchange keeps the old digest while replacing it in the settings, so that the digest's
    // own text can be tried as a code.
    const std::string digest = std::exchange(settings.codeDigest, "");
    Load();
    for (const std::string& code : {std::string(), digest}) EXPECT_FALSE(OpensWith(code));
}

TEST_F(Gate, GesturesThatAreNotSetNeverFire) {
    settings = {};
    Load();
    EXPECT_FALSE(AsksAfterTaps());
    EXPECT_FALSE(AsksAfterSwipes({2, 3, 2}));
}

TEST_F(Gate, AMissOrASecondFingerRestartsTheCorners) {
    Load();
    EXPECT_FALSE(AsksAfterTaps({topLeft, topRight, bottomRight, bottomLeft}));
    // x = 180 is one pixel outside the bottom left corner. The miss discards three good corners,
    // and the last tap alone does not finish.
    EXPECT_FALSE(AsksAfterTaps({topLeft, bottomRight, topRight, {180, 319}, bottomLeft}));
    EXPECT_FALSE(AsksAfterTaps({topLeft, bottomRight, topRight}));
    EXPECT_FALSE(AsksAfterSwipes({2}));
    EXPECT_FALSE(AsksAfterTaps({bottomLeft}));

    // Neither the time nor the place of the release matters.
    EXPECT_FALSE(AsksAfterTaps({topLeft, bottomRight, topRight}));
    AdvanceClock(60);
    Drag(bottomLeft, background);
    RunFrames();
    EXPECT_TRUE(IsShown("pswpanel"));
}

TEST_F(Gate, FingerCountsMustMatchAndFollowWithinThreeSeconds) {
    Load();
    // The second 2 is a miss and does not count as a new first swipe. If it did, 2, 3 and the next
    // call's 2 would complete the sequence.
    EXPECT_FALSE(AsksAfterSwipes({2, 2, 3}));
    EXPECT_FALSE(AsksAfterSwipes({2, 3}));
    AdvanceClock(3.1);
    // After 3.1 seconds the earlier 2, 3 has lapsed, so this 2 starts afresh and the 3, 2 below
    // completes it.
    EXPECT_FALSE(AsksAfterSwipes({2}));
    EXPECT_TRUE(AsksAfterSwipes({3, 2}));
}

TEST_F(Gate, AClickBesideThePanelClosesItOnlyAfterTwoSeconds) {
    Load();
    ASSERT_TRUE(AsksAfterTaps());
    Click(background);
    EXPECT_TRUE(IsShown("pswpanel"));
    AdvanceClock(2);
    Click(*Element("pswpanel").FindChild("dialog/label"));
    EXPECT_TRUE(IsShown("pswpanel"));
    Click(background);
    EXPECT_FALSE(IsShown("pswpanel") || IsShown("frame"));
}

}  // namespace
}  // namespace veltrane::test
