/*
 * Uses the effects and a part of the engine from scripts, in the way that game scripts reach them
 * through Native. The fixture spawns one object and hands it to the script as thing; a test runs a
 * script, lets frames pass and then reads script globals or the draw list. Components are set up
 * after AddComponent has returned, so their settings must still count at that point.
 */
#include "engine/world/renderers/renderer.h"
#include "support/frames.h"
#include "support/script/script_fixture.h"
#include "support/world/spawn.h"

namespace veltrane::test {
namespace {

class ScriptedEffects : public testing::Test {
protected:
    ScriptedEffects() { script.SetGlobal("thing", &thing); }

    ScriptFixture script;
    // Declared after the script fixture; the constructor body runs once both exist and can then
    // share this object with the script.
    GameObject& thing = Spawn(
        R"({"type": "RectTransform"}, {"type": "MeshFilter", "sharedMesh": "Quad"}, {"type": "MeshRenderer"})");
};

TEST_F(ScriptedEffects, ATweenRunsAsSetUpAfterItWasAddedAndCallsBack) {
    // The curve ends at 2, and the tween does not stop at its target: 2 times 4 gives the 8 that
    // onFinished stores. It has to be called within 0.6 s for a lifeTime of 0.5.
    script.Run(R"(
        const tween = thing.AddComponent(Native.LumTweenPosition);
        tween.to = new Native.Engine.Vector3(4, 0, 0);
        tween.curve = Native.Engine.AnimationCurve.Linear(0, 0, 1, 2);
        tween.positionType = 2;
        tween.lifeTime = 0.5;
        tween.onFinished = () => globalThis.end = thing.transform.anchoredPosition.x;)");
    RunFor(0.6);
    EXPECT_EQ(script.Evaluate("end"), "8");
}

TEST_F(ScriptedEffects, AMaterialTweenWritesThePropertyNamedAfterItWasAdded) {
    // With from equal to to, the value is 3 wherever the curve stands. The green of _Color shows
    // that another property keeps its 1.
    script.Run(R"(
        const tween = thing.AddComponent(Native.LumTweenMaterialFloat);
        tween.matName = "_Cut";
        tween.from = tween.to = 3;)");
    RunFrames();
    script.Run(R"(
        globalThis.block = new Native.Engine.MaterialPropertyBlock();
        thing.GetComponent(Native.Engine.Renderer).GetPropertyBlock(block, 0);)");
    EXPECT_EQ(script.Evaluate("[block.GetFloat('_Cut'), block.GetColor('_Color').g]"), "3,1");
}

TEST_F(ScriptedEffects, AnItemGlidesAndLeavesAfterImagesRelativeToTheSharedReference) {
    SpawnCamera();
    // The delay of 9 s holds the item at its starting offset, -2. The copy is taken there with the
    // ship at 0, so it moves to 1 when the ship goes to 3, while the object's own call stays at
    // -2.
    script.Run(R"(
        const ship = new Native.Engine.GameObject("ship").transform;
        Native.LumAfterImageEffect.customRelativeTransform = ship;
        thing.AddComponent(Native.ItemAppearEffect).Set(9, 0, 1.2, 2, new Native.Engine.Vector2(1, 0));
        const effect = thing.AddComponent(Native.LumAfterImageEffect);
        effect.useCustomRelativeTransform = true;
        effect.CreateCustomAfterImage(1);
        ship.position = new Native.Engine.Vector3(3, 0, 0);)");
    RunFrames();
    const auto calls = DrawList::Current().GetCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].model[3].x, -2);
    EXPECT_EQ(calls[1].model[3].x, 1);
}

TEST_F(ScriptedEffects, RaysGiveAHitOrNull) {
    script.Run(R"(
        const {BoxCollider, Physics, Ray, Vector3} = Native.Engine;
        thing.AddComponent(BoxCollider);
        globalThis.cast = x => Physics.Raycast(new Ray(new Vector3(x, 0, -3), new Vector3(0, 0, 1)));)");
    // The box reaches 0.5 towards the ray, which starts 3 away, hence 2.5. The strict comparisons
    // require the same script object for thing and a real null for a miss.
    EXPECT_EQ(script.Evaluate("[cast(0).distance, cast(0).collider.gameObject === thing, cast(2) === null]"),
              "2.5,true,true");
}

}  // namespace
}  // namespace veltrane::test
