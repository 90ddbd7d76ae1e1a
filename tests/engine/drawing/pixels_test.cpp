/*
 * Renders real frames on a 40 x 40 screen and compares single pixels with colours worked out by
 * hand. Most tests queue a quad that fills the view, run a frame and read the screen back; others
 * add cameras, lights or image effects, or write into the draw list themselves. Queued meshes last
 * for one frame, so every picture needs its draws issued anew. Bare areas show the blue background
 * of the fixture's camera.
 */
#include "engine/platform/window/window.h"
#include "engine/scene/screen.h"
#include "engine/world/camera.h"
#include "engine/world/graphics.h"
#include "engine/world/light.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/screen/screen.h"

namespace veltrane::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};

// The scale applies before the move, so the position is where the mesh's own origin ends up,
// whatever the size.
Matrix4 Placed(Vector3 position, float size) {
    return glm::scale(glm::translate(Matrix4(), position), Vector3(size));
}

Ref<Material> Colored(Color color, Shader& shader = Shader::Unlit()) {
    Ref<Material> material = Make<Material>(shader);
    material->SetMainColor(color);
    return material;
}

Ref<Material> WithSource(std::string source) {
    return Make<Material>(*Make<Shader>("custom", std::move(source)));
}

// Inverts the colours of what its camera rendered. Applying it twice gives the original back,
// which lets a test tell one pass from two.
struct Invert : Component, ImageEffect {
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
        Graphics::Blit(&source, destination, material.Get());
    }

    Ref<Material> material =
        WithSource("void main() { fragColor = vec4(1.0 - texture(_MainTex, uv).rgb, 1); }");
};

// The camera shows the square from (-1, -1) to (1, 1) on 40 x 40 pixels.
struct Pixels : testing::Test {
    // Two world units span 40 pixels, so a world coordinate x lands on pixel 20 * (x + 1).
    Pixels() { Screen::Resize(40, 40); }

    static Camera& AddCamera(Color background) {
        Camera& added = GameObject::Create("camera").AddComponent<Camera>();
        added.orthographic = true;
        added.orthographicSize = 1;
        added.backgroundColor = background;
        added.GetTransform().SetPosition({0, 0, -10});
        return added;
    }

    static Picture NextFrame() {
        RunFrames();
        return DrawScreen();
    }

    static Picture Showing(const Ref<Material>& material) {
        // The quad has sides of 1, so size 2 covers the whole view.
        Graphics::DrawMesh(Mesh::Quad(), Placed({}, 2), material.Get(), 0);
        return NextFrame();
    }

    Camera& camera = AddCamera(blue);
};

TEST_F(Pixels, TexturesStandUprightAndFollowTheirChanges) {
    const auto texture = Make<Texture2D>(2, 2);
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, red);
    const auto material = Colored(Color::White());
    material->SetMainTexture(texture.Get());
    Picture screen = Showing(material);
    // Each texel covers 20 pixels, and the lower indices of the texture meet the lower coordinates
    // of the screen. The texel at (1, 1) has not been set and lets the blue background through.
    EXPECT_THAT(screen.At(5, 5), LooksLike(red));
    EXPECT_THAT(screen.At(35, 35), LooksLike(blue));

    texture->SetPixel(1, 1, green);
    screen = Showing(material);
    EXPECT_THAT(screen.At(5, 5), LooksLike(red));
    EXPECT_THAT(screen.At(35, 35), LooksLike(green));

    texture->Resize(4, 4);
    // With four texels a side each covers 10 pixels, so the kept texel (1, 1) now spans 10 to 20.
    EXPECT_THAT(Showing(material).At(15, 15), LooksLike(green));

    // Scale and offset of a quarter map the screen to coordinates 0.25 to 0.5, which is exactly
    // the green texel, so even a corner is green.
    material->SetVector(Shader::mainTexStId, {0.25f, 0.25f, 0.25f, 0.25f});
    EXPECT_THAT(Showing(material).At(2, 38), LooksLike(green));
}

TEST_F(Pixels, AlphaTextureOfOddWidthIsWhiteWithThatAlpha) {
    // A row takes three bytes, so an upload that assumed rows padded to four would shift the later
    // ones.
    const auto texture = Make<Texture2D>(3, 3, TextureFormat::Alpha8);
    texture->filterMode = FilterMode::Point;
    texture->EditRows({2, 1})[2] = 128;
    const auto material = Colored(red);
    material->SetMainTexture(texture.Get());
    const Picture screen = Showing(material);
    // An alpha of 128 / 255 is about a half: half the red tint over half the blue. Pixel 20 falls
    // in the middle column, whose alpha is zero.
    EXPECT_THAT(screen.At(35, 35), LooksLike({0.5f, 0, 0.5f}));
    EXPECT_THAT(screen.At(20, 35), LooksLike(blue));
}

TEST_F(Pixels, BlendModesCombineWithTheBackground) {
    camera.backgroundColor = {0.5f, 0.5f, 0.5f};
    // The source is (0.5, 0, 1) with alpha 0.5 over grey 0.5. In red, Alpha gives 0.25 + 0.25 =
    // 0.5, Additive 0.25 + 0.5 = 0.75, Multiply 0.5 * 0.5 = 0.25 and Premultiplied 0.5 + 0.25 =
    // 0.75. Opaque ignores the alpha, and blue stops at 1 where the sum exceeds it.
    const std::pair<BlendMode, Color> cases[] = {
        {BlendMode::Opaque, {0.5f, 0, 1}},
        {BlendMode::Alpha, {0.5f, 0.25f, 0.75f}},
        {BlendMode::Additive, {0.75f, 0.5f, 1}},
        {BlendMode::Multiply, {0.25f, 0, 0.5f}},
        {BlendMode::Premultiplied, {0.75f, 0.25f, 1}},
    };
    const auto material = Colored({0.5f, 0, 1, 0.5f});
    for (const auto& [mode, expected] : cases) {
        material->state.blend = mode;
        EXPECT_THAT(Showing(material).At(20, 20), LooksLike(expected)) << static_cast<int>(mode);
    }
}

TEST_F(Pixels, SolidsShowTheirLitFrontAndHideWhatIsBehind) {
    const auto solid = Colored(red, Shader::Lit());
    // Puts a green quad five units behind the solid. Green in the middle would mean that the solid
    // failed to hide it, although the quad is submitted later.
    const auto centerOf = [&](Mesh& mesh, float size) {
        Graphics::DrawMesh(mesh, Placed({}, size), solid.Get(), 0);
        Graphics::DrawMesh(Mesh::Quad(), Placed({0, 0, 5}, 2), Colored(green).Get(), 0);
        return NextFrame().At(20, 20);
    };
    // With no light in the scene a quarter of the colour remains. The light added next contributes
    // its intensity of 0.5 on top, which makes 0.75.
    EXPECT_THAT(centerOf(Mesh::Cube(), 1), LooksLike({0.25f, 0, 0}));

    Light& light = GameObject::Create("light").AddComponent<Light>();
    light.intensity = 0.5f;
    for (Mesh* mesh : {&Mesh::Quad(), &Mesh::Cube(), &Mesh::Sphere()})
        EXPECT_THAT(centerOf(*mesh, 1), LooksLike({0.75f, 0, 0})) << mesh->GetName();
    // A negative size reverses the winding of the triangles, so the choice of which side to cull
    // has to turn with it.
    EXPECT_THAT(centerOf(Mesh::Cube(), -1), LooksLike({0.75f, 0, 0})) << "mirrored";

    light.type = LightType::Point;
    light.intensity = 1;
    light.GetTransform().SetPosition({0, 0, -5});
    // Of this, 0.25 is the base level, so the point light adds 0.25 from five units away despite
    // its intensity of 1.
    EXPECT_THAT(centerOf(Mesh::Quad(), 1), LooksLike({0.5f, 0, 0}));
}

TEST_F(Pixels, OverlayIsInPixelsAndClipsInTheSpaceOfTheVertices) {
    // The list has to be filled by a frame first; the overlay is then appended to it and drawn
    // without running another frame, which would replace it.
    RunFrames();
    DrawList& list = DrawList::Current();
    list.BeginOverlayPass();
    // The quad covers pixels 0 to 20, but the clip starts at x = 0 in the quad's own units, which
    // is pixel 10. Its other edges lie outside the quad, and a depth of 5000 must not cut it away.
    list.Draw(Mesh::Quad().GetVertices(), Mesh::Quad().GetIndices(),
              {.model = Placed({10, 10, 5000}, 20), .tint = red, .clip = Rect{0, -9, 99, 99}});
    // Passes no clip or tint, so it also shows that those of the previous draw do not carry over.
    list.Draw(Mesh::Quad().GetVertices(), Mesh::Quad().GetIndices(), {.model = Placed({35, 35, 0}, 4)});
    const Picture screen = DrawScreen();
    EXPECT_THAT(screen.At(9, 10), LooksLike(blue));
    EXPECT_THAT(screen.At(10, 10), LooksLike(red));
    EXPECT_THAT(screen.At(19, 19), LooksLike(red));
    EXPECT_THAT(screen.At(20, 19), LooksLike(blue));
    EXPECT_THAT(screen.At(35, 35), LooksLike(Color::White()));
}

TEST_F(Pixels, CameraPictureIsShownInTheSameFrame) {
    for (const int32_t samples : {1, 4}) {
        // Created after the main camera, yet it has to render before it for its picture to be
        // shown in the same frame.
        Camera& filming = AddCamera(green);
        // Layer 3 is filmed and layer 0 is shown, so the red quad can reach the screen only by way
        // of the texture.
        filming.cullingMask = 1 << 3;
        filming.targetTexture =
            RenderTexture::GetTemporary(16, 16, 16, RenderTextureFormat::Default, {}, samples);
        camera.cullingMask = 1;
        // The reference to this material ends with the statement, before the frame is rendered, so
        // the queued draw has to make it last.
        Graphics::DrawMesh(Mesh::Quad(), Placed({0.5f, 0.5f, 0}, 1), Colored(red).Get(), 3);
        const auto material = Colored(Color::White());
        material->SetMainTexture(filming.targetTexture.Get());
        const Picture screen = Showing(material);
        EXPECT_THAT(screen.At(30, 30), LooksLike(red)) << samples;
        EXPECT_THAT(screen.At(30, 10), LooksLike(green)) << samples;
    }
}

TEST_F(Pixels, ImageEffectsChainWithinTheirCamerasRectangleAndKeepWhatLiesBelow) {
    Camera& upper = AddCamera(red);
    upper.depth = 1;
    upper.GetGameObject().AddComponent<Invert>();
    // Red (1, 0, 0) inverted.
    EXPECT_THAT(NextFrame().At(5, 5), LooksLike({0, 1, 1}));

    upper.rect = {0.5f, 0, 0.5f, 1};
    // The colour is no longer cleared, so the effect receives the blue of the camera below and
    // turns it into yellow. The rectangle starts at pixel 20, and 19 must stay untouched.
    upper.clearFlags = CameraClearFlags::Depth;
    const Picture screen = NextFrame();
    EXPECT_THAT(screen.At(19, 5), LooksLike(blue));
    EXPECT_THAT(screen.At(20, 5), LooksLike({1, 1, 0}));

    upper.GetGameObject().AddComponent<Invert>();
    EXPECT_THAT(NextFrame().At(20, 5), LooksLike(blue));
}

TEST_F(Pixels, ContentShaderTakesItsPropertiesAndMayMoveVertices) {
    // One source serves both stages, told apart by VERTEX. The shift is added before the model's
    // scale of 2, so 0.5 moves the quad by one world unit and its left edge to pixel 20. The
    // colour is the white default texture times red, plus the green glow.
    const auto material = WithSource(R"(
        #ifdef VERTEX
        uniform float _Shift;
        void main() { Emit(vertexPosition + vec3(_Shift, 0, 0)); }
        #else
        uniform sampler2D _Second;
        uniform vec3 _Glow;
        void main() { fragColor = texture(_MainTex, uv) * texture(_Second, uv) + vec4(_Glow, 0); }
        #endif)");
    material->SetFloat(Shader::PropertyToID("_Shift"), 0.5f);
    material->SetColor(Shader::PropertyToID("_Glow"), green);
    material->SetTexture(Shader::PropertyToID("_Second"),
                         Make<Texture2D>(Picture{1, 1, {{255, 0, 0}}}).Get());
    const Picture screen = Showing(material);
    EXPECT_THAT(screen.At(10, 20), LooksLike(blue));
    EXPECT_THAT(screen.At(30, 20), LooksLike({1, 1, 0}));
}

TEST_F(Pixels, BrokenShaderIsLoggedOnceAndDrawsMagenta) {
    const auto material = WithSource("void main() {\n fragColor = unknown; }");
    Showing(material);
    EXPECT_THAT(Showing(material).At(20, 20), LooksLike({1, 0, 1}));
    EXPECT_THAT(TakeProblems(), ElementsAre(AllOf(HasSubstr("'custom' does not compile"), HasSubstr("0:2"))));
}

TEST_F(Pixels, GraphicsMemoryGoesWithItsAssets) {
    // Creates what an ordinary frame needs, so that the count below is a baseline and later growth
    // comes from this test alone.
    Showing(nullptr);
    const Window& window = Window::GetOrOpenOffscreen();
    const size_t builtIn = window.CountGpuResources();

    auto material = WithSource("void main() { fragColor = texture(_MainTex, uv); }");
    material->SetMainTexture(Make<Texture2D>(4, 4).Get());
    const auto mesh = Mesh::Quad().Clone();
    camera.targetTexture = Make<RenderTexture>(8, 8);
    Graphics::DrawMesh(*mesh, {}, material.Get(), 0);
    NextFrame();
    // The four are the shader, its texture, the cloned mesh and the camera's target.
    EXPECT_EQ(window.CountGpuResources(), builtIn + 4);

    // The list still names the two that are destroyed.
    mesh->DestroyNow();
    camera.targetTexture->DestroyNow();
    EXPECT_THAT(DrawScreen().At(20, 20), LooksLike(Color::Black()));
    // Lets go of the shader and the texture. The following frame replaces the list that used them,
    // after which the count has to be back at the baseline.
    material = nullptr;
    NextFrame();
    EXPECT_EQ(window.CountGpuResources(), builtIn);
}

}  // namespace
}  // namespace veltrane::test
