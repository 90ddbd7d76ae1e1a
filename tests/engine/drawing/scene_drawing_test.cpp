/*
 * Follows how the scene turns into draw calls. Things append their names to a shared story when
 * drawn, and a test runs a frame and takes the story, so order, culling and callbacks show up as a
 * list of words. Later tests read the draw list itself or check the camera's conversions between
 * world and screen.
 */
#include "engine/scene/screen.h"
#include "engine/world/camera.h"
#include "engine/world/drawable.h"
#include "engine/world/graphics.h"
#include "support/frames.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by all things and callbacks here. Taking it through NextFrame also empties it, so an
// expectation covers just the latest frame.
std::vector<std::string> story;

// Joins the drawing while enabled. Its info can be changed from outside between frames, and the
// visibility callback may be left unset.
struct Thing : Component, Drawable {
    void OnEnable() override { StartDrawing(); }
    void OnDisable() override { StopDrawing(); }
    std::optional<DrawInfo> GetDrawInfo() const override { return info; }
    void Draw(DrawList&, const Camera*) override { story.push_back(GetName()); }
    void OnVisibilityChanged(bool visible) override { onVisibility(visible); }

    DrawInfo info;
    Callback<void(bool)> onVisibility;
};

struct Listener : Component, CameraListener {
    void OnPreRender() override { before(); }
    void OnPostRender() override { after(); }

    Action before, after;
};

Thing& Add(std::string name, DrawInfo info) {
    Thing& thing = GameObject::Create(std::move(name)).AddComponent<Thing>();
    thing.info = info;
    return thing;
}

Bounds At(float z, float x = 0) { return {{x, 0, z}, Vector3(0.5f)}; }

std::vector<std::string> NextFrame() {
    RunFrames();
    return std::exchange(story, {});
}

struct SceneDrawingTest : testing::Test {
    Camera& camera = GameObject::Create("camera").AddComponent<Camera>();
};

TEST_F(SceneDrawingTest, OpaqueGoesNearToFarThenTheRestByOrderAndFarToNearThenTheOverlay) {
    Add("top overlay", {.sortingOrder = -5, .overlay = true});
    Add("low overlay", {.sortingOrder = -9, .overlay = true});
    Add("lifted", {.bounds = At(50), .sortingOrder = 1});
    Add("late queue", {.bounds = At(60), .renderQueue = 3500});
    Add("near", {.bounds = At(5)});
    Add("near too", {.bounds = At(5)});
    Add("far", {.bounds = At(9)});
    Add("far solid", {.bounds = At(9), .renderQueue = Material::opaqueQueue});
    Add("near solid", {.bounds = At(5), .renderQueue = Material::opaqueQueue});
    // Opaque things come first, nearest first. The rest goes by sorting order, then queue, then
    // distance from far to near: "lifted" follows "late queue" since order 1 outranks queue 3500.
    // Equal distances keep the order of creation. Overlays come last despite their negative
    // orders, the lowest first.
    EXPECT_THAT(NextFrame(), ElementsAre("near solid", "far solid", "far", "near", "near too", "late queue",
                                         "lifted", "low overlay", "top overlay"));
}

TEST_F(SceneDrawingTest, CullsByViewLayerAndCamera) {
    Camera& other = GameObject::Create("other").AddComponent<Camera>();
    // Disabled so that it draws nothing itself; it serves as the camera to which one thing is
    // restricted.
    other.SetEnabled(false);
    camera.cullingMask = ~(1 << 31);
    Add("behind", {.bounds = At(-5)});
    Add("too far", {.bounds = At(1001)});
    // At depth 10 a centre 4.2 to the side is out of view, while at 3.6 the box still reaches in.
    Add("beside", {.bounds = At(10, 4.2f)});
    Add("at the edge", {.bounds = At(10, 3.6f)});
    Add("masked", {.bounds = At(5), .layer = 31});
    Add("another's", {.bounds = At(5), .onlyCamera = &other});
    // Lies behind the camera like the first one, but opts out of the test on its bounds.
    Add("unbounded", {.bounds = At(-5), .cullByBounds = false});
    EXPECT_THAT(NextFrame(), ElementsAre("at the edge", "unbounded"));
}

TEST_F(SceneDrawingTest, VisibilityIsAnnouncedOnceWithTheCameraThatSees) {
    Thing& thing = Add("thing", {.bounds = At(5)});
    // The current camera tells when the call comes: gaining sight is announced while a camera
    // renders, losing it once no camera is current, since another one might still have seen the
    // thing.
    thing.onVisibility = [](bool visible) {
        story.push_back((visible ? "seen by " : "lost by ") +
                        (Camera::GetCurrent() ? Camera::GetCurrent()->GetName() : "all"));
    };
    EXPECT_THAT(NextFrame(), ElementsAre("seen by camera", "thing"));
    EXPECT_THAT(NextFrame(), ElementsAre("thing"));
    thing.info.bounds = At(-5);
    EXPECT_THAT(NextFrame(), ElementsAre("lost by all"));
    EXPECT_THAT(NextFrame(), IsEmpty());
}

TEST_F(SceneDrawingTest, CallbacksMayDestroyWhatIsBeingDrawn) {
    Thing& first = Add("first", {.bounds = At(5)});
    Thing& second = Add("second", {.bounds = At(5)});
    second.onVisibility = [&](bool visible) {
        // Keeps the callback from destroying and adding again should the loss of visibility be
        // announced as well.
        if (!visible) return;
        first.GetGameObject().DestroyNow();
        second.GetGameObject().DestroyNow();
        Add("newcomer", {.bounds = At(5)});
    };
    // Both destroyed things must drop out of the frame already under way, and the one created in
    // the middle of it is still drawn.
    EXPECT_THAT(NextFrame(), ElementsAre("newcomer"));

    camera.GetGameObject().AddComponent<Listener>().before = [&] { camera.GetGameObject().DestroyNow(); };
    EXPECT_THAT(NextFrame(), IsEmpty());
}

TEST_F(SceneDrawingTest, ListenerCanRedirectACameraAndCopyItsPictureBack) {
    const auto texture = Make<RenderTexture>(64, 32);
    auto& listener = camera.GetGameObject().AddComponent<Listener>();
    // Takes effect in the same frame, so the camera's target has to be read after this callback.
    listener.before = [&] { camera.targetTexture = texture; };
    listener.after = [&] {
        // Restored before the copy, which goes to the screen because its destination is null. This
        // makes the second pass.
        camera.targetTexture = nullptr;
        Graphics::Blit(texture.Get(), nullptr);
    };
    RunFrames();
    const DrawList& list = DrawList::Current();
    ASSERT_EQ(list.GetPasses().size(), 2u);
    EXPECT_EQ(list.GetPasses()[0].viewport.pixels, (Rect{0, 0, 64, 32}));
    EXPECT_FALSE(list.GetPasses()[1].viewport.target);
    // The first call of the screen pass samples the redirected picture, which shows that it is the
    // copy.
    EXPECT_EQ(list.GetTexture(list.GetCalls(list.GetPasses()[1]).front()), texture.Get());
}

TEST_F(SceneDrawingTest, MeshDrawsLastOneFrameAndKeepTheValuesOfTheirMoment) {
    ShaderProperties block;
    for (const float alpha : {0.25f, 0.75f}) {
        // The same block is overwritten for the second draw, so each draw has to copy the values
        // when it is queued. Keeping a reference would give 0.75 twice.
        block.SetColor(Shader::colorId, Color::White().WithAlpha(alpha));
        Graphics::DrawMesh(Mesh::Quad(), glm::translate(Matrix4(), {0, 0, 5}), nullptr, 0, nullptr, &block);
    }
    RunFrames();
    const DrawList& list = DrawList::Current();
    ASSERT_EQ(list.GetCalls().size(), 2u);
    EXPECT_EQ(list.GetVector(list.GetCalls()[0], Shader::colorId).w, 0.25f);
    EXPECT_EQ(list.GetVector(list.GetCalls()[1], Shader::colorId).w, 0.75f);
    RunFrames();
    EXPECT_TRUE(list.GetCalls().empty());
}

TEST_F(SceneDrawingTest, ConversionsAgreeWithTheProjectionAndWithEachOther) {
    Screen::Resize(400, 200);
    // The right half of 400 x 200 is a square of 200 pixels centred on (300, 100).
    camera.rect = {0.5f, 0, 0.5f, 1};
    camera.GetTransform().SetWorldPlacement({1, 2, 3}, FromEuler({20, 40, 10}), Vector3(3));
    // Seen from the camera this is (1, -2, 10). The transform's scale of 3 must not enter the
    // view.
    const Vector3 point = Vector3(1, 2, 3) + FromEuler({20, 40, 10}) * Vector3(1, -2, 10);
    camera.fieldOfView = 90;
    // At 90 degrees and depth 10 the half height is 10 units, or 100 pixels, so (1, -2) becomes
    // (10, -20) from the centre. Orthographic, 20 pixels per unit give (20, -40). The third number
    // is the depth in world units.
    for (const auto& [orthographic, expected] :
         {std::pair(false, Vector3(310, 80, 10)), {true, {320, 60, 10}}}) {
        camera.orthographic = orthographic;
        EXPECT_LT(glm::distance(camera.WorldToScreenPoint(point), expected), 1e-3f);
        EXPECT_LT(glm::distance(camera.ScreenToWorldPoint(expected), point), 1e-3f);

        const Ray ray = camera.ScreenPointToRay(expected);
        EXPECT_LT(glm::distance(ray.GetPoint(glm::distance(ray.origin, point)), point), 1e-3f);
        // Goes through the matrices by hand: after the division by w, the range from -1 to 1 is
        // stretched by 100 pixels around the centre.
        const Vector4 clip = camera.GetProjectionMatrix() * camera.GetViewMatrix() * Vector4(point, 1);
        EXPECT_LT(glm::distance(Vector2(300, 100) + 100.0f * Vector2(clip) / clip.w, Vector2(expected)),
                  1e-3f);
    }
}

TEST_F(SceneDrawingTest, DegenerateCameraGivesFiniteNumbersAndDrawsNothing) {
    Add("thing", {.bounds = At(5)});
    camera.rect = {};
    // An empty rectangle and zero ranges would lead to divisions by zero in plain projection
    // formulas.
    camera.orthographicSize = camera.fieldOfView = camera.nearClipPlane = camera.farClipPlane = 0;
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        EXPECT_TRUE(IsFinite(camera.WorldToScreenPoint({1, 1, 0})));
        EXPECT_TRUE(IsFinite(camera.ScreenToWorldPoint({1, 1, 1})));
        EXPECT_TRUE(IsFinite(camera.ScreenPointToRay({1, 1}).direction));
        EXPECT_THAT(NextFrame(), IsEmpty());
    }
}

}  // namespace
}  // namespace veltrane::test
