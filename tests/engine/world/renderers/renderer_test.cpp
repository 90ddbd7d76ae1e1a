/*
 * Spawns renderers from JSON, runs a frame and reads back the draw calls and vertices they leave
 * in the current draw list. Bounds are asked of the renderer directly, without a frame. The cases
 * cover how properties are layered, when shared assets are copied, how sprites are placed and
 * sorted, and how a line tapers.
 */
#include "engine/world/renderers/line_renderer.h"
#include "engine/world/renderers/mesh_renderer.h"
#include "engine/world/renderers/sprite_renderer.h"
#include "support/frames.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

const std::string cube = R"({"type": "MeshFilter", "sharedMesh": "Cube"}, {"type": "MeshRenderer"})";

TEST(Renderer, LaysTheBlockOfAMaterialOverThatOfTheWhole) {
    SpawnCamera();
    auto& renderer = SpawnAs<Renderer>(cube);
    // The empty second slot still gets a draw call, so there are two to compare.
    renderer.sharedMaterials = {Material::DefaultUnlit(), nullptr};
    const PropertyId glow = Shader::PropertyToID("_Glow");
    renderer.EditPropertyBlock()->SetFloat(glow, 1);
    renderer.EditPropertyBlock()->SetColor(Shader::colorId, {1, 0, 0, 1});
    renderer.EditPropertyBlock(1)->SetFloat(glow, 2);
    // There are only slots 0 and 1, so there is no block to edit here.
    EXPECT_EQ(renderer.EditPropertyBlock(2), nullptr);
    RunFrames();

    const DrawList& list = DrawList::Current();
    ASSERT_EQ(list.GetCalls().size(), 2u);
    EXPECT_EQ(list.GetVector(list.GetCalls()[0], glow).x, 1);
    // Layering goes property by property: the slot's own 2 hides the 1, while the colour it does
    // not set comes through from the block of the whole.
    EXPECT_EQ(list.GetVector(list.GetCalls()[1], glow).x, 2);
    EXPECT_EQ(list.GetVector(list.GetCalls()[1], Shader::colorId), Vector4(1, 0, 0, 1));
}

TEST(Renderer, CopiesItsMaterialAndMeshOnceAndLeavesTheSharedOnesAlone) {
    GameObject& object = Spawn(cube);
    Renderer& renderer = *object.GetComponent<Renderer>();
    // The first call makes the copy and later calls must return the same one, or the black set
    // here would be lost.
    renderer.GetMaterial().SetMainColor(Color::Black());
    EXPECT_EQ(renderer.GetMaterial().GetMainColor(), Color::Black());
    EXPECT_EQ(Material::DefaultLit().GetMainColor(), Color::White());

    Mesh& own = object.GetComponent<MeshFilter>()->GetMesh();
    // The bounds have to follow vertices edited in place.
    for (Vertex& vertex : own.EditVertices()) vertex.position *= 3;
    EXPECT_TRUE(Near(renderer.GetBounds().Size(), Vector3(3)));
    // With its own copy gone the filter falls back to the shared cube of size 1. The reference is
    // dead from here on.
    own.DestroyNow();
    EXPECT_TRUE(Near(renderer.GetBounds().Size(), Vector3(1)));
}

TEST(SpriteRenderer, StandsOnItsPivotAndSortsByOrderBeforeDistance) {
    SpawnCamera();
    // The sprite is the left half of the texture, 2 by 1 units, with its pivot in the lower left
    // corner.
    const auto sprite =
        Named("leaf", Make<Sprite>(*Make<Texture2D>(400, 100), Rect{0, 0, 200, 100}, Vector2(0, 0)));
    const auto& far = SpawnAs<SpriteRenderer>(R"({"type": "Transform", "localPosition": [0, 0, 5]},
        {"type": "SpriteRenderer", "sprite": "leaf", "flipX": true, "sortingOrder": 1, "color": [1, 0, 0]})",
                                              "", {sprite});
    Spawn(R"({"type": "SpriteRenderer", "sprite": "leaf"})", "", {sprite});
    // Without a sprite nothing is drawn, so two calls remain.
    Spawn(R"({"type": "SpriteRenderer"})");
    RunFrames();

    // Flipping mirrors the sprite about its pivot, so it reaches from 0 to -2 instead of 2.
    EXPECT_TRUE(Near(far.GetBounds().Min(), {-2, 0, 5}));
    const DrawList& list = DrawList::Current();
    ASSERT_EQ(list.GetCalls().size(), 2u);
    // The farther sprite has the higher order and is drawn last, over the nearer one. By distance
    // alone it would come first.
    EXPECT_EQ(list.GetCalls()[1].tint, far.color);
    EXPECT_EQ(list.GetVertices()[2].uv, Vector2(0.5f, 1));
}

TEST(LineRenderer, TapersAlongItsLengthAndSurvivesOddPoints) {
    SpawnCamera();
    auto& line = SpawnAs<LineRenderer>(R"({"type": "Transform", "localPosition": [0, 1, 0]},
        {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0], [1], [1], [1], [4]], "endWidth": 0})");
    RunFrames();
    const auto vertices = DrawList::Current().GetVertices();
    // Four segments of four vertices: the two of no length between the repeated points keep
    // theirs.
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_TRUE(Near(vertices[1].position, {0, 1.5f, 0}));
    // The width shrinks by distance, not by point number. One of four units along it is 0.75, so
    // the edge lies 0.375 above y 1.
    EXPECT_TRUE(Near(vertices[6].position, {1, 1.375f, 0}));
    EXPECT_TRUE(Near(vertices[14].position, {4, 1, 0}));

    // One point that is not a number removes the whole line from the list.
    line.positions.back().x = NAN;
    RunFrames();
    EXPECT_TRUE(DrawList::Current().GetCalls().empty());
}

}  // namespace
}  // namespace veltrane::test
