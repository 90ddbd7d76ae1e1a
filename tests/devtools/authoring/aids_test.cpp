#include "devtools/authoring/debug_ui_line.h"
#include "devtools/authoring/driven_property_manager_bridge.h"
#include "engine/canvas/image.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/screen/screen.h"

namespace veltrane::test {
namespace {

TEST(DebugUILine, OutlinesRaycastTargetsOnlyWhenAsked) {
    const Canvas& canvas = MakeCanvas();
    AddElement<Image>(canvas, {100, 430, 100, 100});
    AddElement<Image>(canvas, {300, 430, 100, 100}).SetRaycastTarget(false);
    const DebugUILine& aid = GameObject::Create("aid").AddComponent<DebugUILine>();
    RunFrames();
    EXPECT_THAT(DrawScreen().At(100, 480), LooksLike(Color::White()));

    RunFrames();
    aid.DrawGizmos();
    const Picture screen = DrawScreen();
    for (const auto& [x, y] : {std::pair{100, 480}, {199, 480}, {150, 430}, {150, 529}})
        EXPECT_THAT(screen.At(x, y), LooksLike({1, 1, 0, 1})) << x << ' ' << y;
    for (const int x : {150, 300}) EXPECT_THAT(screen.At(x, 480), LooksLike(Color::White()));
}

TEST(DrivenProperties, LastUntilEveryDriverLetsGoOrIsDestroyed) {
    using Bridge = DrivenPropertyManagerBridge;
    GameObject &first = GameObject::Create("first"), &second = GameObject::Create("second");
    GameObject& target = GameObject::Create("target");
    for (const char* path : {"a", "b", "c"}) Bridge::RegisterProperty(first, target, path);
    Bridge::RegisterProperty(second, target, "c");

    Bridge::UnregisterProperty(first, target, "a");
    EXPECT_TRUE(!Bridge::IsDriven(target, "a") && Bridge::IsDriven(target, "b"));
    Bridge::UnregisterProperties(first);
    EXPECT_TRUE(!Bridge::IsDriven(target, "b") && Bridge::IsDriven(target, "c"));
    second.DestroyNow();
    EXPECT_FALSE(Bridge::IsDriven(target, "c"));
}

}  // namespace
}  // namespace veltrane::test
