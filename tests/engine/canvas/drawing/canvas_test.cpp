/*
 * Builds small canvas scenes, runs frames and compares single pixels of the drawn screen, and the
 * names of the graphics found at a point, with values worked out by hand. Most scenes place plain
 * coloured blocks, so a colour tells which graphic is on top and black tells that nothing was
 * drawn. Places are given from the parent's lower left corner, and the screen's y axis points up.
 * Where the cost matters, the tests also compare the rebuild count, the draw calls and the mesh
 * revision before and after a change.
 */
#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/image.h"
#include "engine/canvas/outline.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/rect_mask.h"
#include "engine/canvas/text.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"
#include "support/screen/screen.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, black = Color::Black();

// The default name matters: tests that look for hits expect "block" unless they pass a name of
// their own.
Image& AddBlock(const Component& parent, Rect place, Color color, std::string name = "block") {
    auto& image = AddElement<Image>(parent, place, std::move(name));
    image.SetColor(color);
    return image;
}

// Adds to the component's own object, where AddElement makes a child. Nested canvases, groups,
// scalers and outlines have to sit on the very object they affect.
template <class T>
T& AddBeside(const Component& component) {
    return component.GetGameObject().AddComponent<T>();
}

// Frames run first so that changes made since the last drawing are taken up. Tests call DrawScreen
// alone when they only want another look at the same state.
Picture NextScreen() {
    RunFrames();
    return DrawScreen();
}

// The names come topmost first. No frame is run here, so a test that calls this right after a
// change also demands that hits follow the change at once.
std::vector<std::string> NamesAt(Vector2 point) {
    std::vector<Graphic*> found;
    Canvas::FindGraphicsAt(point, found);
    std::vector<std::string> names;
    for (const Graphic* graphic : found) names.push_back(graphic->GetName());
    return names;
}

// Blue with a red rim of one pixel.
Ref<Sprite> MakeFramedSprite() {
    const auto texture = Make<Texture2D>(4, 4);
    // Point filtering keeps the texels apart when the sprite is stretched, so a pixel is plainly
    // red or blue and no blend of both.
    texture->filterMode = FilterMode::Point;
    for (int y = 0; y < 4; ++y) {
        // x % 3 is 0 for columns 0 and 3, and likewise for rows, which leaves the 2 by 2 middle
        // blue.
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, x % 3 == 0 || y % 3 == 0 ? red : blue);
    }
    return Make<Sprite>(*texture, Rect{0, 0, 4, 4}, Vector2(0.5f), 100.0f, Vector4(1));
}

TEST(Canvas, EyeAndPointerAgreeOnWhatIsOnTop) {
    Canvas& canvas = MakeCanvas();
    Image& first = AddBlock(canvas, {0, 0, 100, 100}, red, "first");
    AddBlock(canvas, {0, 0, 100, 100}, green, "second");
    EXPECT_THAT(NextScreen().At(50, 50), LooksLike(green));
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("second", "first"));

    auto& nested = AddBeside<Canvas>(first);
    // The order of a nested canvas has no effect until it overrides sorting, hence the same green
    // before and red after.
    nested.SetSortingOrder(5);
    EXPECT_THAT(NextScreen().At(50, 50), LooksLike(green));
    nested.SetOverrideSorting(true);
    EXPECT_THAT(NextScreen().At(50, 50), LooksLike(red));

    Canvas& other = MakeCanvas();
    other.SetSortingOrder(2);
    AddBlock(other, {0, 0, 100, 100}, blue, "other");
    // Sorted by order: `first` through its nested canvas with 5, then `other` with 2, then
    // `second` on the root canvas.
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("first", "other", "second"));
    // Disabling the root takes the nested canvas with it, although that one overrides sorting and
    // is itself still enabled.
    canvas.SetEnabled(false);
    EXPECT_THAT(NextScreen().At(50, 50), LooksLike(blue));
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("other"));
}

TEST(Canvas, MasksClipDrawingAndHits) {
    auto& outer = AddElement<RectMask>(MakeCanvas(), {100, 100, 100, 100});
    // On the screen the outer mask covers x and y from 100 to 200, the inner one x from 150 to 250
    // and y from 50 to 250. Their overlap is x 150 to 199 and y 100 to 199, and the block is
    // larger than that on all sides. The points below lie just inside and just outside its edges.
    Image& block = AddBlock(AddElement<RectMask>(outer, {50, -50, 100, 200}), {-100, 0, 300, 200}, red);
    const Picture screen = NextScreen();
    EXPECT_THAT(screen.At(150, 199), LooksLike(red));
    EXPECT_THAT(NamesAt({150, 199}), ElementsAre("block"));
    for (const glm::ivec2& outside : {glm::ivec2(149, 150), glm::ivec2(200, 150), glm::ivec2(175, 99)}) {
        EXPECT_THAT(screen.At(outside.x, outside.y), LooksLike(black));
        EXPECT_THAT(NamesAt(outside), ElementsAre());
    }

    block.maskable = false;
    EXPECT_THAT(NextScreen().At(149, 150), LooksLike(red));
    // This rectangle is in the canvas's own coordinates, with the origin in the middle: x from
    // -270 to -150 is pixels 0 to 119.
    block.GetCanvasRenderer().EnableRectClipping({-270, -480, 120, 960});
    EXPECT_THAT(NextScreen().At(119, 150), LooksLike(red));
    EXPECT_THAT(DrawScreen().At(120, 150), LooksLike(black));
}

TEST(Canvas, GroupsAndTintsApplyWithoutARebuild) {
    auto& outer = AddElement<CanvasGroup>(MakeCanvas(), {0, 0, 100, 100});
    Image& block = AddBlock(outer, {0, 0, 100, 100}, Color::White());
    auto& inner = AddBeside<CanvasGroup>(block);
    RunFrames();
    // Read after the first frames, since building the graphics for the first time counts as well.
    const uint64_t rebuilds = Graphic::GetRebuildCount();

    outer.alpha = inner.alpha = 0.5f;
    outer.blocksRaycasts = false;
    block.GetCanvasRenderer().SetTint(green);
    // The alphas multiply, 0.5 * 0.5 = 0.25, over black. Once the inner group ignores its parents,
    // its own 0.5 is left, and the outer group no longer keeps hits away.
    EXPECT_THAT(NextScreen().At(50, 50), LooksLike({0, 0.25f, 0}));
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre());
    inner.ignoreParentGroups = true;
    EXPECT_THAT(NextScreen().At(50, 50), LooksLike({0, 0.5f, 0}));
    EXPECT_THAT(NamesAt({50, 50}), ElementsAre("block"));
    EXPECT_EQ(Graphic::GetRebuildCount(), rebuilds);
}

TEST(Canvas, HitsFollowTurnsAndSurviveAFlatScale) {
    RectTransform& rect = AddBlock(MakeCanvas(), {100, 190, 200, 20}, red).GetRectTransform();
    rect.SetLocalEulerAngles({0, 0, 90});
    // A z scale of 0 leaves the matrix without an inverse, yet the flat block still has an area to
    // hit. Turned about its middle (200, 200), it spans y 100 to 300, so (200, 290) is inside and
    // (290, 200) no longer is.
    rect.SetLocalScale({1, 1, 0});
    EXPECT_THAT(NamesAt({200, 290}), ElementsAre("block"));
    EXPECT_THAT(NamesAt({290, 200}), ElementsAre());
    // With no width there is nothing to hit, even at the middle.
    rect.SetLocalScale({0, 1, 1});
    EXPECT_THAT(NamesAt({200, 200}), ElementsAre());
}

TEST(Canvas, FollowsItsCameraAndStaysBelowOverlays) {
    AddBlock(MakeCanvas(), {280, 0, 10, 50}, green, "overlay");
    auto& camera = GameObject::Create("camera").AddComponent<Camera>();
    camera.rect = {0.5f, 0, 0.5f, 1};
    Canvas& canvas = MakeCanvas();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetSortingOrder(9);
    AddBeside<CanvasScaler>(canvas);
    Image& block = AddBlock(canvas, {0, 0, 100, 100}, red);
    // An arbitrary placement: the canvas has to move along with its camera, so the block's place
    // on the screen doesn't depend on it.
    camera.GetTransform().SetWorldPlacement({30, 4, -8}, FromEuler({20, 130, 5}), Vector3(1));

    const Picture screen = NextScreen();
    // The camera draws to the right half, from x = 270, and the scaler halves sizes to fit, so the
    // block covers x 270 to 320 and its middle is at (295, 25).
    EXPECT_THAT(screen.At(318, 48), LooksLike(red));
    EXPECT_THAT(screen.At(322, 48), LooksLike(black));
    EXPECT_THAT(screen.At(285, 20), LooksLike(green));
    EXPECT_THAT(NamesAt({285, 20}), ElementsAre("overlay", "block"));
    EXPECT_LT(glm::distance(LocalPointToScreenPoint(block.GetTransform(), {}), Vector2(295, 25)), 0.01);
}

TEST(Canvas, ScrollingAListRebuildsNothingAndTakesTwoDraws) {
    RectTransform& content = AddRect(AddElement<RectMask>(MakeCanvas(), {0, 0, 300, 400}), {});
    // A float counter is exact here and avoids a narrowing conversion inside the braces of Rect.
    for (float row = 0; row < 100; ++row)
        AddElement<Text>(AddBlock(content, {0, row * 40, 300, 38}, blue), {0, 4, 300, 30}).SetText("item");
    RunFrames();
    const uint64_t rebuilds = Graphic::GetRebuildCount();

    // 2000 / 40 = 50 rows, so rows 50 to 59 now fill the mask's height of 400. Their ten blocks
    // make one draw of 10 * 4 vertices and their texts the other; rows outside the mask add no
    // vertices.
    content.SetAnchoredPosition({0, -2000});
    RunFrames();
    EXPECT_EQ(Graphic::GetRebuildCount(), rebuilds);
    const auto calls = DrawList::Current().GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mesh->GetVertexCount(), 10 * 4);

    // The Ref keeps the mesh alive over the next frames. An object that has nothing to do with the
    // canvas must not cause the mesh to be written again.
    const Ref<Mesh> mesh = calls[0].mesh;
    const uint64_t revision = mesh->GetRevision();
    GameObject::Create("elsewhere");
    RunFrames();
    EXPECT_EQ(mesh->GetRevision(), revision);
}

TEST(Canvas, BatchingKeepsOverlappingGraphicsInOrder) {
    Canvas& canvas = MakeCanvas();
    AddBlock(canvas, {0, 0, 100, 100}, red);
    // This lies between two blocks that could share a draw. If green were merged into red's draw,
    // the texture would cover it and (55, 55) would be blue.
    AddElement<RawImage>(canvas, {0, 0, 100, 100}).SetTexture(MakeFramedSprite()->GetTexture());
    AddBlock(canvas, {50, 50, 10, 10}, green);
    const Picture screen = NextScreen();
    EXPECT_THAT(screen.At(45, 45), LooksLike(blue));
    EXPECT_THAT(screen.At(55, 55), LooksLike(green));
}

TEST(Canvas, NoticesReplacedTransformsCopiesAndDestruction) {
    Canvas& canvas = MakeCanvas();
    GameObject& holder = GameObject::Create("holder", &canvas.GetGameObject());
    Image& block = AddBlock(holder.GetTransform(), {0, 0, 20, 20}, red);
    RunFrames();
    // The block's parent gets a new transform in place of its old one, and the block must still be
    // laid out and drawn under it.
    holder.AddComponent<RectTransform>();
    EXPECT_THAT(NextScreen().At(230, 440), LooksLike(red));

    GameObject& copy = GameObject::Instantiate(block.GetGameObject(), &canvas.GetTransform());
    EXPECT_EQ(copy.GetComponents().size(), block.GetGameObject().GetComponents().size());
    holder.DestroyNow();
    // Asked before another frame runs, so destroyed graphics must be gone from the hit search at
    // once.
    EXPECT_THAT(NamesAt({230, 440}), ElementsAre());
    EXPECT_THAT(NextScreen().At(230, 440), LooksLike(black));
    EXPECT_THAT(DrawScreen().At(10, 10), LooksLike(red));
}

TEST(Image, SlicedKeepsItsBorderAndSimpleMayKeepItsAspect) {
    Image& image = AddBlock(MakeCanvas(), {0, 0, 200, 100}, Color::White());
    image.SetSprite(MakeFramedSprite().Get());
    image.SetType(ImageType::Sliced);
    Picture screen = NextScreen();
    // The border stays one pixel wide; plain stretching would make it 200 / 4 = 50 pixels wide and
    // (198, 98) red.
    EXPECT_THAT(screen.At(199, 50), LooksLike(red));
    EXPECT_THAT(screen.At(198, 98), LooksLike(blue));

    image.SetType(ImageType::Simple);
    image.SetPreserveAspect(true);
    screen = NextScreen();
    // A square sprite in 200 by 100 becomes 100 by 100 in the middle, from x = 50, with texels of
    // 25 pixels: red up to 74.
    EXPECT_THAT(screen.At(49, 50), LooksLike(black));
    EXPECT_THAT(screen.At(74, 50), LooksLike(red));

    // Stretched anchors tie the size to the parent, so this checks that the native size comes out
    // as 4 by 4 even then.
    image.GetRectTransform().Stretch();
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().GetRect().Size(), Vector2(4, 4));
}

TEST(Image, FillsFromItsOrigin) {
    Image& image = AddBlock(MakeCanvas(), {0, 0, 100, 100}, red);
    image.SetType(ImageType::Filled);
    image.SetFillAmount(0.4f);
    const struct {
        FillMethod method;
        int32_t origin;
        bool clockwise;
        glm::ivec2 filled, empty;
    } cases[] = {
        {FillMethod::Horizontal, 0, true, {39, 50}, {41, 50}},
        {FillMethod::Horizontal, 1, true, {61, 50}, {59, 50}},
        {FillMethod::Vertical, 1, true, {50, 61}, {50, 59}},
        {FillMethod::Radial360, 2, true, {98, 1}, {70, 1}},
        {FillMethod::Radial360, 2, false, {1, 98}, {98, 98}},
    };
    // 0.4 fills 40 of 100 pixels, so the straight cases probe both sides of 40 or 60. A full turn
    // gives 144 degrees from the top: clockwise, (98, 1) is at about 136 and filled, (70, 1) at
    // about 158 and empty.
    for (const auto& [method, origin, clockwise, filled, empty] : cases) {
        image.SetFillMethod(method);
        image.SetFillOrigin(origin);
        image.SetFillClockwise(clockwise);
        const Picture screen = NextScreen();
        EXPECT_THAT(screen.At(filled.x, filled.y), LooksLike(red));
        EXPECT_THAT(screen.At(empty.x, empty.y), LooksLike(black));
    }
}

TEST(Outline, SurroundsTheGraphicWhileEnabled) {
    auto& outline = AddBeside<Outline>(AddBlock(MakeCanvas(), {10, 10, 20, 20}, red));
    outline.SetEffectColor(green);
    outline.SetEffectDistance({3, 3});
    const Picture screen = NextScreen();
    // The block covers 10 to 30 and the outline reaches 3 further, from 7 to 33; red at (10, 10)
    // shows that the outline stays behind its graphic.
    EXPECT_THAT(screen.At(10, 10), LooksLike(red));
    EXPECT_THAT(screen.At(7, 7), LooksLike(green));
    EXPECT_THAT(screen.At(32, 32), LooksLike(green));
    outline.SetEnabled(false);
    EXPECT_THAT(NextScreen().At(7, 7), LooksLike(black));
}

}  // namespace
}  // namespace veltrane::test
