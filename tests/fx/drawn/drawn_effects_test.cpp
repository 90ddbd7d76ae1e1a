/*
 * Draws small scenes into real pictures and compares single pixels with the colours of a 2 by 2
 * sheet. The fixture sizes the screen and builds the sheet and its material; a test then spawns
 * objects that show them, runs frames and reads points through PixelAt. As the four tiles differ,
 * a mirrored, flipped or culled image gives a wrong colour at one of the points.
 */
#include "engine/content/graphics/material.h"
#include "engine/content/graphics/sprite.h"
#include "engine/scene/screen.h"
#include "support/frames.h"
#include "support/screen/screen.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

constexpr Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};

// Ten pixels to a unit, with a sheet that has red, green, blue and white tiles in reading order. Its material
// shows only the front of a triangle.
class DrawnEffects : public testing::Test {
protected:
    DrawnEffects() {
        Screen::Resize(100, 100);
        sheet->filterMode = FilterMode::Point;
        // Row 0 is the bottom row, so red and green at y 1 are the upper tiles.
        sheet->SetPixel(0, 1, red);
        sheet->SetPixel(1, 1, green);
        sheet->SetPixel(0, 0, blue);
        sheet->SetPixel(1, 0, Color::White());
        tiles->SetMainTexture(sheet.Get());
        tiles->state.cull = CullMode::Back;
    }

    const Ref<Texture2D> sheet = Make<Texture2D>(2, 2);
    const Ref<Material> tiles = Named("tiles", Material::DefaultUnlit().Clone());
    const std::string sheetQuad =
        R"({"type": "Transform", "localScale": [4, 4, 4]}, {"type": "MeshFilter", "sharedMesh": "Quad"},
        {"type": "MeshRenderer", "sharedMaterials": ["tiles"]})";
};

// Takes a point in world units from the middle of the screen: (-1, 1) reads pixel (40, 60).
Color32 PixelAt(const Picture& picture, Vector2 point) {
    return picture.At(ToInt(50 + point.x * 10), ToInt(50 + point.y * 10));
}

TEST_F(DrawnEffects, RenderersShowTheirTextureUprightAndFromTheFront) {
    const std::string cases[] = {
        R"("SpriteRenderer", "sprite": "sprite"})",
        R"("LineRenderer", "positions": [[-2], [2]], "startWidth": 4, "endWidth": 4})",
        R"("ParticleSystemRenderer"}, {"type": "ParticleSystem", "bursts": [[0, 1]], "startSize": [4, 4], "shape": {"radius": 0}})",
    };
    SpawnCamera();
    // Two pixels at 0.5 pixels per unit make four units, the size that the other renderers are
    // given, so the tile centres lie at 1 and -1.
    const auto sprite = Named("sprite", Make<Sprite>(*sheet, Rect{0, 0, 2, 2}, Vector2(0.5f), 0.5f));
    for (const std::string& renderer : cases) {
        // The type comes last, so that a case can close its component and add another one behind
        // it.
        GameObject& object =
            Spawn(R"({"sharedMaterials": ["tiles"], "type": )" + renderer, "", {tiles, sprite});
        RunFrames();
        const Picture picture = DrawScreen();
        EXPECT_THAT(PixelAt(picture, {-1, 1}), LooksLike(red)) << renderer;
        EXPECT_THAT(PixelAt(picture, {1, 1}), LooksLike(green)) << renderer;
        EXPECT_THAT(PixelAt(picture, {-1, -1}), LooksLike(blue)) << renderer;
        object.DestroyNow();
    }
}

TEST_F(DrawnEffects, ATextureFlipbookShowsItsTilesInReadingOrder) {
    SpawnCamera();
    Spawn(sheetQuad + R"(, {"type": "LumUVAnimation", "TilesX": 2, "TilesY": 2})", "", {tiles});
    for (const Color tile : {red, green, blue, Color::White()}) {
        // One tile fills the whole quad, so a single point is enough. Without the flipbook this
        // point would be white from the start.
        RunFrames(1, 0.25);
        EXPECT_THAT(PixelAt(DrawScreen(), {1, -1}), LooksLike(tile));
    }
}

TEST_F(DrawnEffects, CameraEffectsRunTheImageThroughTheirShader) {
    Spawn(sheetQuad, "", {tiles});
    // Swaps red and blue, which turns the upper left point from red to blue. An image that was
    // also upside down would give red there.
    const auto shader = Make<Shader>("swap", "void main() { fragColor = texture(_MainTex, uv).bgra; }");
    for (const std::string effect : {"LumCameraEffectRenderer", "LumCameraSingleEffectRenderer"}) {
        Camera& camera = SpawnCamera(R"({"customMaterial": "swap", "type": ")" + effect + "\"}",
                                     {Named("swap", Make<Material>(*shader))});
        RunFrames();
        EXPECT_THAT(PixelAt(DrawScreen(), {-1, 1}), LooksLike(blue)) << effect;
        camera.GetGameObject().DestroyNow();
    }
}

}  // namespace
}  // namespace veltrane::test
