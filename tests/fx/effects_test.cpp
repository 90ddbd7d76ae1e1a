/*
 * Runs small effect components for a counted number of frames and checks the state that they leave
 * behind, such as draw calls, render passes, transforms and property blocks. Objects are spawned
 * from JSON fragments, and frames of 0.25 s keep many expected values simple fractions. Several
 * tests change a setting after the spawn or between two enables, so the order of their lines is
 * part of what they check.
 */
#include "engine/scene/screen.h"
#include "engine/world/particles/particle_system.h"
#include "fx/effects/creation_effects.h"
#include "fx/effects/flipbooks.h"
#include "fx/effects/lum_after_image_effect.h"
#include "fx/effects/lum_auto_deactiver.h"
#include "fx/effects/lum_billboard.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string quad = R"({"type": "MeshFilter", "sharedMesh": "Quad"}, {"type": "MeshRenderer"})";

// The x position and the alpha of each copy that the last frame drew, from left to right.
std::vector<Vector2> DrawnCopies() {
    std::vector<Vector2> copies;
    for (const DrawCall& call : DrawList::Current().GetCalls()) {
        const Vector4 color = DrawList::Current().GetVector(call, Shader::colorId);
        // Copies are drawn with a red of 0, which tells them from the object's own call.
        if (color.r == 0) copies.emplace_back(call.model[3].x, color.a);
    }
    std::ranges::sort(copies, {}, [](Vector2 copy) { return copy.x; });
    return copies;
}

TEST(AfterImages, FadeBehindAMovingObjectAndLeaveItsMeshAlone) {
    SpawnCamera();
    GameObject& object =
        Spawn(quad + R"(, {"type": "LumAfterImageEffect", "enableAfterImage": true, "maxCount": 2})");
    const Ref<Mesh> mesh = object.GetComponent<MeshFilter>()->GetMesh();
    for (const float x : {0.5f, 1.0f, 1.5f}) {
        object.GetTransform().SetPosition({x, 0, 0});
        RunFrames(1, 0.25);
    }
    // A copy loses 0.25 of its alpha in a frame of 0.25 s, beginning with the frame that records
    // it. The copy at 0.5 would have 0.25 left, but a maxCount of 2 has pushed it out.
    EXPECT_THAT(DrawnCopies(), ElementsAre(Vector2(1, 0.5f), Vector2(1.5f, 0.75f)));
    RunFrames(3, 0.25);
    EXPECT_THAT(DrawnCopies(), ElementsAre());
    // A Ref tests false once its object is destroyed, so the object's mesh has to outlive the
    // copies.
    EXPECT_TRUE(mesh);
}

TEST(AfterImages, AreRecordedOnDemandAndTravelWithTheReference) {
    SpawnCamera();
    auto& effect = SpawnAs<LumAfterImageEffect>(
        quad +
        R"(, {"type": "LumAfterImageEffect", "useCustomRelativeTransform": true, "initialAlpha": 0.5})");
    LumAfterImageEffect::customRelativeTransform = GameObject::Create("ship").GetTransform();
    LumAfterImageEffect::customRelativeTransform->SetPosition({5, 0, 0});
    // The object stands at 0 and the reference at 5, so the copy lies at -5 from the reference and
    // appears at 1 once that moves to 6. Two calls without a frame between them leave a single
    // copy.
    effect.CreateCustomAfterImage(0.5f);
    effect.CreateCustomAfterImage(0.5f);
    LumAfterImageEffect::customRelativeTransform->SetPosition({6, 0, 0});
    RunFrames(1, 0.25);
    // Half of the 0.5 s has passed, which halves the initial alpha of 0.5.
    EXPECT_THAT(DrawnCopies(), ElementsAre(Vector2(1, 0.25f)));

    // Turning the effect off and on drops a copy that still had 0.25 s to live.
    effect.SetEnabled(false);
    effect.SetEnabled(true);
    RunFrames();
    EXPECT_THAT(DrawnCopies(), ElementsAre());
}

TEST(LumAutoDeactiver, CountsTheTimeThatItHadAtEachEnable) {
    auto& timer = SpawnAs<LumAutoDeactiver>(
        R"({"type": "LumAutoDeactiver", "lifeTime": 0.5, "ignoreTimeScale": true})");
    Time::SetTimeScale(0);
    // The countdown took its 0.5 s at the enable, so this 0 waits for the next one. Frames count
    // in spite of the time scale because of ignoreTimeScale.
    timer.lifeTime = 0;
    RunFrames(1, 0.25);
    EXPECT_TRUE(timer.GetGameObject().IsActiveSelf());
    RunFrames(1, 0.25);
    EXPECT_FALSE(timer.GetGameObject().IsActiveSelf());
    timer.GetGameObject().SetActive(true);
    RunFrames();
    EXPECT_FALSE(timer.GetGameObject().IsActiveSelf());
}

TEST(LumBillboard, TurnsOnlyWhileAnOrdinaryCameraSeesIt) {
    Camera& camera = SpawnCamera();
    camera.GetTransform().SetEulerAngles({0, 5, 0});
    const Transform& authored =
        Spawn(quad + R"(, {"type": "LumBillboard", "rotationOffset": [0, 0, 30]})").GetTransform();
    GameObject& addedLater = Spawn(quad);
    RunFrames(3);
    // Without an authored rotationOffset the up axis ends up pointing against the camera's view.
    // The authored offset replaces that with the camera's own rotation and a roll of 30 degrees.
    addedLater.AddComponent<LumBillboard>();
    RunFrames();
    EXPECT_TRUE(Near(authored.GetUp(), FromEuler({0, 5, 30}) * Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(addedLater.GetTransform().GetUp(), -camera.GetTransform().GetForward()));

    // The empty mask takes the object out of view for a frame before the hidden camera gets to see
    // it. The angle then has to stay at 5 and not follow that camera to -5.
    camera.cullingMask = 0;
    RunFrames();
    camera.cullingMask = -1;
    camera.hideFlags = HideFlags::Hidden;
    camera.GetTransform().SetEulerAngles({0, -5, 0});
    RunFrames(3);
    EXPECT_NEAR(authored.GetEulerAngles().y, 5, 0.01);
}

TEST(CameraEffects, CopyTheImageToTheScreenThroughTheirMaterialAtAnySize) {
    const auto sepia = Named("sepia", Make<Material>(Shader::Ui()));
    for (const std::string effect : {"LumCameraEffectRenderer", "LumCameraSingleEffectRenderer"}) {
        Camera& camera = SpawnCamera(R"({"customMaterial": "sepia", "type": ")" + effect + "\"}", {sepia});
        // The camera lives through both widths, so an image of the first size has to be replaced.
        for (const int32_t width : {64, 32}) {
            Screen::Resize(width, 48);
            RunFrames();
            const DrawList& list = DrawList::Current();
            // The first pass draws into an image of the screen's size, and the second draws that
            // image to the screen, which is the null target.
            ASSERT_EQ(list.GetPasses().size(), 2u) << effect;
            const Ref<RenderTexture> image = list.GetPasses()[0].viewport.target;
            EXPECT_EQ(image->GetWidth(), width) << effect;
            EXPECT_FALSE(list.GetPasses()[1].viewport.target) << effect;
            EXPECT_EQ(list.GetTexture(list.GetCalls().back()), image.Get()) << effect;
            EXPECT_EQ(list.GetCalls().back().shader, &Shader::Ui()) << effect;
            EXPECT_FALSE(camera.targetTexture) << effect;
        }
        camera.GetGameObject().DestroyNow();
    }
}

TEST(Flipbooks, ShowAtMostOnePageAFrame) {
    // The page on show at the enable and after each frame of 0.25 s; 0 is the image's own rectangle.
    const std::pair<const char*, std::vector<float>> cases[] = {
        {R"("delta": 0.3)", {0, 0, 1, 2, 3, 1, 1}},
        {R"("delta": 0.3, "restartOnEnable": true)", {1, 1, 2, 3, 1, 2, 2}},
        {R"("delta": 0.01, "loop": false)", {0, 1, 2, 3, 3, 3, 3}},
        {R"("delta": -1)", {0, 1, 2, 3, 1, 2, 3}},
    };
    // At a delta of 0.3 the frame at 0.25 s comes too early, and those at 0.5, 0.75, 1 and 1.25 s
    // show pages 1, 2, 3 and 1 again. A delta of 0.01 is due many times within a frame, yet moves
    // on by one page.
    for (const auto& [settings, pages] : cases) {
        const auto& image = SpawnAs<RawImage>(
            std::string(
                R"({"type": "RawImage"}, {"type": "LumUIRectAnimation", "rects": [[1], [2], [3]], )") +
            settings + "}");
        std::vector<float> shown;
        // The page is read before the frame runs, so the first entry is the state at the enable.
        for (; shown.size() < pages.size(); RunFrames(1, 0.25)) shown.push_back(image.GetUvRect().x);
        EXPECT_EQ(shown, pages) << settings;
    }

    const auto page = Named("page", Make<Sprite>(Texture2D::White()));
    const auto& image =
        SpawnAs<Image>(R"({"type": "Image"}, {"type": "LumSpriteAnimation", "sprites": [null, "page"]},
        {"type": "LumSpriteAnimation", "restartOnEnable": true})",
                       "", {page});
    // The second animation has no sprites and must leave the image to the first, even with
    // restartOnEnable.
    RunFrames(2, 0.25);
    EXPECT_EQ(image.GetSprite(), page.Get());
}

TEST(EffectBinder, InstantiatesEachEffectThatHasAParent) {
    const GameObject& root = Spawn(
        R"({"type": "EffectBinder", "effectT": ["A", "B", null, "C"], "effects": ["spark.prefab", null, "spark.prefab"]})",
        R"({"name": "A"}, {"name": "B"}, {"name": "C"})", {GameObject::CreateOutsideScene("spark.prefab")});
    std::vector<Transform*> all;
    root.GetComponentsInChildren(all);
    // Parents and effects pair up by index: A gets a copy, B has a null effect, the second spark
    // has a null parent and C has no partner. The root, three children and one copy make five.
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(root.FindChild("A")->GetChildren().size(), 1u);
    // A copy made for the null parent would show up here as a second root.
    EXPECT_EQ(GameObject::GetRoots().size(), 1u);
}

TEST(EffectBinder, GivesUpOnAnEffectThatBindsItself) {
    const GameObject& root =
        Spawn(R"({"type": "EffectBinder", "effectT": [".", ".", "."], "effects": [".", ".", "."]})");
    // A copy of the object carries the binder too and would bind again. With three entries the
    // copies would also multiply at each depth, which the single message and the low count rule
    // out.
    EXPECT_THAT(TakeProblems(), testing::ElementsAre(HasSubstr("nested too deeply")));
    std::vector<Transform*> all;
    root.GetComponentsInChildren(all);
    EXPECT_LT(all.size(), 10u);
}

TEST(LumParticleCustomRelative, UsesTheReferenceThatIsSetAtItsCreation) {
    const auto& before = SpawnAs<ParticleSystem>(R"({"type": "LumParticleCustomRelative"})");
    LumParticleCustomRelative::customRelative = GameObject::Create("ship").GetTransform();
    const auto& after =
        SpawnAs<ParticleSystem>(R"({"type": "LumParticleCustomRelative"}, {"type": "ParticleSystem"})");
    // Moving the ship after both spawns shows which system follows it: the one created before the
    // reference was set stays at 0.
    LumParticleCustomRelative::customRelative->SetPosition({3, 0, 0});
    EXPECT_EQ(before.GetSimulationToWorld()[3].x, 0);
    EXPECT_EQ(after.GetSimulationToWorld()[3].x, 3);
}

TEST(LumSpriteMaterial, TellsTheShaderWhereTheSpriteLies) {
    const auto sprite = Named("leaf", Make<Sprite>(*Make<Texture2D>(64, 32), Rect{16, 16, 32, 8}));
    auto& renderer = SpawnAs<Renderer>(
        R"({"type": "LumSpriteMaterial"}, {"type": "SpriteRenderer", "sprite": "leaf"})", "", {sprite});
    // The offset and then the size of the sprite, as fractions of its texture: 16/64, 16/32, 32/64
    // and 8/32.
    EXPECT_EQ(renderer.EditPropertyBlock()->GetVector(Shader::PropertyToID("_SpriteData")),
              Vector4(0.25f, 0.5f, 0.5f, 0.25f));
}

TEST(ConstantRotator, SpinsAboutTheObjectsOwnAxes) {
    const GameObject& object =
        Spawn(R"({"type": "Transform", "localEulerAngles": [0, 90, 0]}, {"type": "ConstantRotator"})");
    // The yaw of 90 lays the object's forward axis along world x, so a quarter turn about its own
    // x axis takes up to (1, 0, 0). The same turn about world x would leave up along z.
    RunFrames(2, 0.25);
    EXPECT_TRUE(Near(object.GetTransform().GetUp(), {1, 0, 0}));
}

}  // namespace
}  // namespace veltrane::test
