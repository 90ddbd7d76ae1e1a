/*
 * Holds tweens at a chosen value and checks what they write into transforms, graphics, meshes,
 * lights, sounds and materials. HeldAt does this with a curve of a single key, so one frame is
 * enough and no timing enters the expected numbers. Tables of cases pair a fragment of JSON with a
 * value and a result. Where a tween cannot work, the test takes the logged problem, whose text has
 * to match exactly.
 */
#include <fmt/format.h>

#include "engine/world/renderers/mesh_renderer.h"
#include "fx/tweens/lum_activer.h"
#include "fx/tweens/ui_tweens.h"
#include "fx/tweens/world_tweens.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

const std::string redToBlue = R"("gradient": {"colorKeys": [["#ff0000", 0], ["#0000ff", 1]]})";

// An object whose last component is a tween held at that value.
GameObject& HeldAt(float value, const std::string& tween, const std::string& before = "",
                   const std::vector<Ref<EngineObject>>& assets = {}) {
    // The tween text begins with the quoted type and may go on with further properties, which is
    // why it stands last. The components in before come first, so the tween finds its siblings on
    // the object.
    GameObject& object = Spawn(fmt::format(R"({}{}{{"curve": [[0, {}]], "type": {}}})", before,
                                           before.empty() ? "" : ",", value, tween),
                               "", assets);
    RunFrames();
    return object;
}

TEST(TransformTweens, MoveAlongTheirPaths) {
    // The default goes past its end, 1.2 times 10, while Lerp stops at 10. Slerp turns the
    // direction and blends the length: halfway from length 1 to 3 is 2 at 45 degrees, or 1.4142 on
    // both axes, and unclamped at 2 it is 5 at 180 degrees. From zero or along one line there is
    // no angle to turn, so the result is the straight blend. In the last case a jointCurve value
    // of 1 lifts the path by 10.
    const std::tuple<const char*, float, Vector3> cases[] = {
        {R"("LumTweenPosition", "to": [10])", 1.2f, {12, 0, 0}},
        {R"("LumTweenPosition", "to": [10], "lerpType": "Lerp")", 1.2f, {10, 0, 0}},
        {R"("LumTweenPosition", "from": [1], "to": [0, 3], "lerpType": "Slerp")",
         0.5f,
         {1.4142f, 1.4142f, 0}},
        {R"("LumTweenPosition", "from": [1], "to": [0, 3], "lerpType": "Slerp")", 2, {0, 3, 0}},
        {R"("LumTweenPosition", "from": [1], "to": [0, 3], "lerpType": "SlerpUnclamped")", 2, {-5, 0, 0}},
        {R"("LumTweenPosition", "to": [4], "lerpType": "Slerp")", 0.5f, {2, 0, 0}},
        {R"("LumTweenPosition", "from": [2], "to": [4], "lerpType": "Slerp")", 0.5f, {3, 0, 0}},
        {R"("LumTweenPosition", "from": [2], "to": [-4], "lerpType": "Slerp")", 1, {-4, 0, 0}},
        {R"("LumTweenBezierPosition", "to": [4])", 0.5f, {2, 0, 0}},
        {R"("LumTweenBezierPosition", "to": [4], "jointCurve": [[0, 0], [0.5, 1], [1, 0]])",
         0.5f,
         {2, 10, 0}},
    };
    for (const auto& [tween, value, position] : cases)
        EXPECT_TRUE(Near(HeldAt(value, tween).GetTransform().GetLocalPosition(), position)) << tween;
}

TEST(TransformTweens, WriteInTheSpaceThatTheyName) {
    GameObject& root = Spawn(R"({"type": "RectTransform", "localPosition": [100, 0, 0]})", R"(
        {"name": "World", "components": [{"type": "LumTweenPosition", "from": [1, 2, 3], "positionType": "World"}]},
        {"name": "Rect", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1]},
            {"type": "LumTweenBezierPosition", "from": [1, 2, 3], "positionType": "Anchored"}]},
        {"name": "Plain", "components": [{"type": "LumTweenPosition", "from": [1, 2, 3], "positionType": "Anchored"}]})");
    RunFrames();
    // The parent's offset of 100 must not show in a world position.
    EXPECT_TRUE(Near(root.FindChild("World")->GetTransform().GetPosition(), {1, 2, 3}));
    // The anchor in the parent's upper right corner lies 50 from its centre on both axes, which
    // adds to the 1 and 2.
    EXPECT_TRUE(Near(root.FindChild("Rect")->GetTransform().GetLocalPosition(), {51, 52, 3}));
    // Without a RectTransform the anchored tween writes nothing and logs that its target is not
    // one.
    EXPECT_EQ(root.FindChild("Plain")->GetTransform().GetLocalPosition(), Vector3(0));
    EXPECT_THAT(TakeProblems(), ElementsAre("目标transform不是recttransform，因此无法运行该脚本"));
}

TEST(TransformTweens, TurnAndScale) {
    // Halfway to 270 the quaternion takes the short way, to -45 or 315, and the plain angles give
    // 135. Both ignore the 10 that the object starts with, while the round tween adds its 50 to
    // it.
    const std::pair<const char*, float> cases[] = {
        {R"("LumTweenRotation", "to": [0, 0, 270])", 315},
        {R"("LumTweenRotation", "to": [0, 0, 270], "quaternionLerp": false)", 135},
        {R"("LumTweenRotationRound", "speed": [0, 0, 100])", 60},
    };
    for (const auto& [tween, angle] : cases) {
        const GameObject& object =
            HeldAt(0.5f, tween, R"({"type": "Transform", "localEulerAngles": [0, 0, 10]})");
        EXPECT_NEAR(object.GetTransform().GetLocalEulerAngles().z, angle, 0.01) << tween;
    }
    // The scale starts from 0 by default, so 1.5 times the target is expected.
    EXPECT_TRUE(
        Near(HeldAt(1.5f, R"("LumTweenScale", "to": [2, 4, 6])").GetTransform().GetLocalScale(), {3, 6, 9}));
}

TEST(LumActiver, RevealsInTurnAroundTheFirstPositions) {
    auto& activer = SpawnAs<LumActiver>(
        R"({"type": "LumActiver", "opObjects": ["A", null, "B", "C"], "randomPositionY": true})",
        R"({"name": "A", "components": [{"type": "Transform", "localPosition": [5, 5, 0]}]}, {"name": "B"}, {"name": "C"})");
    std::vector<long> shown;
    for (int frame = 0; frame < 6; ++frame) {
        RunFrames(1, 0.2);
        shown.push_back(std::ranges::count_if(activer.opObjects,
                                              [](auto& object) { return object && object->IsActiveSelf(); }));
    }
    // The null entry takes its turn like the others, which is why the count stays at 1 for a frame
    // between A and B.
    EXPECT_THAT(shown, ElementsAre(0, 1, 1, 2, 3, 3));

    for (int run = 0; run < 20; ++run) {
        activer.SetToStart();
        RunFrames();
        const Vector3 offset = activer.opObjects[0]->GetTransform().GetLocalPosition() - Vector3(5, 5, 0);
        // Accepts 1 to 2 units up or down from the first position. If a run started from where the
        // last one had ended, the offsets would add up over the twenty runs.
        EXPECT_TRUE(Near(glm::abs(offset), {0, 1.5f, 0}, 0.501f));
    }
}

TEST(ValueTweens, WriteTheirSibling) {
    const std::string image = R"({"type": "Image", "color": "#ff0000"})";
    const Color purple{0.5f, 0, 0.5f, 1};
    // The colour of the image stays and its alpha alone is written.
    EXPECT_EQ(HeldAt(0.5f, R"("LumTweenUIAlpha", "to": 1)", image).GetComponent<Image>()->GetColor(),
              (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(
        HeldAt(0.5f, R"("LumTweenGraphicColor", )" + redToBlue, image).GetComponent<Image>()->GetColor(),
        purple);
    EXPECT_EQ(
        HeldAt(0.5f, R"("LumTweenImageFillAmount", "to": 0.5)", image).GetComponent<Image>()->GetFillAmount(),
        0.25f);
    // No CanvasGroup was spawned, so the tween has to bring its own, and it does not clamp the
    // value to 1.
    EXPECT_EQ(HeldAt(1.3f, R"("LumTweenCanvasGroup")").GetComponent<CanvasGroup>()->alpha, 1.3f);
    EXPECT_EQ(HeldAt(0.5f, R"("LumTweenSpriteColor", )" + redToBlue, R"({"type": "SpriteRenderer"})")
                  .GetComponent<SpriteRenderer>()
                  ->color,
              purple);
    EXPECT_EQ(HeldAt(2, R"("LumTweenLight")", R"({"type": "Light"})").GetComponent<Light>()->intensity, 2);
    // Halfway from 0.5 to the default end of 1.
    EXPECT_EQ(HeldAt(0.5f, R"("LumTweenAudioVolume", "from": 0.5)", R"({"type": "AudioSource"})")
                  .GetComponent<AudioSource>()
                  ->GetVolume(),
              0.75f);

    // With both present, the CanvasGroup is written and the image keeps its alpha.
    const GameObject& both =
        HeldAt(0.5f, R"("LumTweenUIAlpha", "to": 1)", image + R"(, {"type": "CanvasGroup"})");
    EXPECT_EQ(both.GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(both.GetComponent<Image>()->GetColor().a, 1);
}

TEST(ValueTweens, ColourOnlyTheirOwnCopyOfAMeshThatMayBeWritten) {
    const std::string tween = R"("LumTweenMeshColor", )" + redToBlue;
    const GameObject& object = HeldAt(1, tween, R"({"type": "MeshFilter", "sharedMesh": "Quad"})");
    // The mesh on show is a copy that belongs to the tween. The shared quad stays white, and the
    // copy is gone a frame after the tween is destroyed.
    const Ref<Mesh> own = object.GetComponent<MeshFilter>()->GetShownMesh();
    EXPECT_EQ(own->GetVertices().back().color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Mesh::Quad().GetVertices().back().color, Color32::White());
    object.GetComponent<LumTweenBase>()->Destroy();
    RunFrames();
    EXPECT_FALSE(own);

    const Ref<Mesh> locked = Named("locked", Mesh::Quad().Clone());
    locked->MakeUnreadable();
    HeldAt(1, tween, R"({"type": "MeshFilter", "sharedMesh": "locked"})", {locked});
    // The message says that the mesh data cannot be changed and asks for read/write to be turned
    // on.
    EXPECT_THAT(TakeProblems(), ElementsAre("模型不可修改数据，请开启read/write属性"));
}

TEST(Effects, AllRunOnABareObjectAndOnlyTwoComplain) {
    GameObject& camera = SpawnCamera().GetGameObject();
    // Goes through the registered classes by name, so a new one that starts with Lum and can be
    // created joins this test by itself. It must then run without its siblings and without a
    // message.
    for (const ClassInfo* type : ClassRegistry::Classes()) {
        if (type->create && type->name.starts_with("Lum"))
            GameObject::Create("Bare", &camera).AddComponent(*type);
    }
    RunFor(0.5);
    EXPECT_THAT(TakeProblems(),
                testing::UnorderedElementsAre("LumTweenUIAlpha需要挂载CanvasGroup或Graphic，错误节点：Bare",
                                              "LumTweenImageFillAmount需要挂载Image，错误节点：Bare"));
}

TEST(MaterialTweens, ReachTheDrawWithoutChangingTheSharedMaterial) {
    const auto red = Named("red", Material::DefaultUnlit().Clone());
    red->SetMainColor({1, 0, 0, 1});
    // The scale of 2 by 3 has to survive a scroll, while the offset of 7 by 7 gets replaced.
    red->SetVector(Shader::mainTexStId, {2, 3, 7, 7});
    // Alpha runs from 1 down to 0, so 0.25 leaves 0.75. Index 4 lies past the single material and
    // changes nothing, while -1 still reaches it. A sheet has 4 by 4 tiles by default, counted
    // from the upper left: value 0.5 is tile 8, in the third row, with a y offset of 0.25. A start
    // of 5 is column 1 of row 1, and value 1 stops at tile 15, but in a loop it comes back to 5.
    // Tile counts below 1 act as 1.
    const std::tuple<std::string, float, const char*, Vector4> cases[] = {
        {R"("LumTweenMaterialAlpha")", 0.25f, "_Color", {1, 0, 0, 0.75f}},
        {R"("LumTweenMaterialAlpha", "materialIndex": 4)", 0.25f, "_Color", {1, 0, 0, 1}},
        {R"("LumTweenMaterialColor", "materialIndex": -1, )" + redToBlue, 1, "_Color", {0, 0, 1, 1}},
        {R"("LumTweenMaterialFloat", "matName": "_Cut")", 1.5f, "_Cut", {1.5f, 0, 0, 0}},
        {R"("LumTweenMaterialVector", "matName": "_Wind", "to": [2, 4, 6, 8])", 0.5f, "_Wind", {1, 2, 3, 4}},
        {R"("LumUVScroll", "matName": "_Other")", 2.5f, "_MainTex_ST", {2, 3, 2.5f, 0}},
        {R"("LumUVAnimation")", 0, "_MainTex_ST", {0.25f, 0.25f, 0, 0.75f}},
        {R"("LumUVAnimation")", 0.5f, "_MainTex_ST", {0.25f, 0.25f, 0, 0.25f}},
        {R"("LumUVAnimation", "StartFrameOffset": 5)", 0, "_MainTex_ST", {0.25f, 0.25f, 0.25f, 0.5f}},
        {R"("LumUVAnimation", "StartFrameOffset": 5)", 1, "_MainTex_ST", {0.25f, 0.25f, 0.75f, 0}},
        {R"("LumUVAnimation", "StartFrameOffset": 5, "style": "Loop")",
         1,
         "_MainTex_ST",
         {0.25f, 0.25f, 0.25f, 0.5f}},
        {R"("LumUVAnimation", "TilesX": 0, "TilesY": -2)", 0.5f, "_MainTex_ST", {1, 1, 0, 0}},
    };
    SpawnCamera();
    for (const auto& [tween, value, property, expected] : cases) {
        GameObject& object = HeldAt(value, tween, R"({"type": "MeshFilter", "sharedMesh": "Quad"},
            {"type": "MeshRenderer", "sharedMaterials": ["red"]}, {"type": "LumTweenMaterialFloat", "matName": "_Kept", "from": 9, "to": 9})",
                                    {red});
        const DrawList& list = DrawList::Current();
        ASSERT_EQ(list.GetCalls().size(), 1u);
        EXPECT_TRUE(Near(list.GetVector(list.GetCalls()[0], Shader::PropertyToID(property)), expected))
            << tween;
        // The second tween on the object writes another property of the same renderer, and neither
        // may wipe out the other's value.
        EXPECT_EQ(list.GetVector(list.GetCalls()[0], Shader::PropertyToID("_Kept")).x, 9) << tween;
        // A remaining object would add its call to the next case, which expects exactly one.
        object.DestroyNow();
    }
    EXPECT_EQ(red->GetMainColor(), (Color{1, 0, 0, 1}));
}

TEST(MaterialTweens, WriteToAGraphicsOwnCopyOfAMaterialThatIsNotTheDefault) {
    const auto shine = Named("shine", Material::DefaultUi().Clone());
    // Returns the alpha of the material that the image uses after the tween has been held at 0.25.
    const auto alphaWith = [&](const std::string& material) {
        const GameObject& object = HeldAt(
            0.25f, R"("LumTweenMaterialAlpha")",
            R"({"type": "LumUIMaterialPropertyBlock"}, {"type": "Image", "material": )" + material + "}",
            {shine});
        return object.GetComponent<Image>()->GetMaterial().GetMainColor().a;
    };
    // The image gets a copy with 0.75 while shine itself keeps 1. The default material is left as
    // it is, so the last check gives 1.
    EXPECT_EQ(alphaWith(R"("shine")"), 0.75f);
    EXPECT_EQ(shine->GetMainColor().a, 1);
    EXPECT_EQ(alphaWith(R"("UI")"), 1);
}

}  // namespace
}  // namespace veltrane::test
