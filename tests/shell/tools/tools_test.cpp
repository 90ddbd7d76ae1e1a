/*
 * Drives the script class Game.Tools through JavaScript expressions and compares their results as
 * text. A test builds a small object tree from a JSON layout, stores it as the script global
 * "top", and then evaluates its cases in order. The cases share that tree, so a change made by one
 * is seen by those after it. Frames are run wherever an effect needs time to show.
 */
#include <gmock/gmock.h>

#include "engine/content/graphics/material.h"
#include "engine/content/layout.h"
#include "engine/scene/game_object.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/script/script_fixture.h"

namespace veltrane {
namespace {

using testing::HasSubstr;

struct Tools : testing::Test {
    Tools() {
        // "at" looks children up below "top", so Build has to come before its use. "read" joins
        // the axes that the result has, which gives two numbers for a flat vector and three for a
        // spatial one. It rounds to hundredths to hide floating-point noise.
        script.Run(R"js(
            Object.assign(globalThis, {T: Native.Game.Tools, E: Native.Engine});
            globalThis.at = path => T.GetChild(top, path);
            // Calls a member with an out holder and gives the numbers in it.
            globalThis.read = (member, ...args) => {
                const holder = {};
                T[member](...args, holder);
                return ['x', 'y', 'z'].filter(axis => axis in holder.value)
                    .map(axis => Math.round(holder.value[axis] * 100) / 100).join();
            };)js");
    }

    void Build(std::string_view layout) {
        // Instantiate makes a copy of the layout, which is why the root is called "top(Clone)" in
        // paths.
        script.SetGlobal("top", &GameObject::Instantiate(*BuildLayout(layout)));
    }

    // Each case is an expression and its value as text.
    void Expect(std::initializer_list<std::pair<const char*, const char*>> cases) {
        for (auto [expression, value] : cases) EXPECT_EQ(script.Evaluate(expression), value) << expression;
    }

    test::ScriptFixture script;
};

TEST_F(Tools, DigestsAndConvertsData) {
    // Lines are split at byte 10 alone, so the 13 stays with the "a", and empty lines are dropped.
    // The subarray case checks that a view's offset is respected and not the whole buffer copied.
    Expect({{"T.Md5('中')", "aed1dfbc31703955e64806b799b67645"},
            {"JSON.stringify(T.BytesToStringArray(Uint8Array.of(97, 13, 10, 10, 98, 10)))", R"(["a\r","b"])"},
            {"new Uint8Array(T.BytesToArrayBuffer(Uint8Array.of(1, 2, 3).subarray(1)))", "2,3"},
            {"T.TotalMemorySize > 1e6", "true"}});
    // Null must raise a script error here rather than pass for an empty value.
    for (auto call : {"T.Md5(null)", "T.BytesToStringArray(null)", "T.ClearChildren(null)"}) {
        EXPECT_NE(script.ErrorOf(call), "") << call;
    }
}

TEST_F(Tools, SearchesAndChangesTheHierarchy) {
    Build(R"({"name": "top", "children": [
        {"name": "a", "active": false, "children": [{"name": "deep", "children": [{"name": "icon"}]}]},
        {"name": "b", "children": [{"name": "icon"}]}]})");
    // The search goes depth first and enters inactive objects: it finds the icon below "a"
    // although the one below "b" is nearer to the top. GetChild follows an exact path instead, so
    // a bare "icon" gives null. SetLayer reaches descendants as well.
    Expect({{"T.GetHierarchy(T.SearchGameObjectChild(top, 'icon'))", "icon/deep/a/top(Clone)"},
            {"T.SearchChild(top.transform, 'b/icon') === T.GetChildElement(at('b'), E.Transform, 'icon')",
             "true"},
            {"T.GetChild(top.transform, 'icon')", "null"},
            {"T.SetLayer(top, 7), T.GetComponentLayer(at('a/deep').transform)", "7"},
            {"T.GetComponent(E.Grid, top) === T.GetComponent(E.Grid, top)", "true"},
            {"T.ReactiveGameObject(at('a')), at('a').activeSelf", "true"},
            {"T.Instantiate(at('b'), at('a'), false) === at('a/b(Clone)')", "true"},
            {"T.ClearChildren(top.transform), top.transform.childCount", "2"}});
    // ClearChildren only marks the children for destruction, so the count is still 2 until a frame
    // has passed.
    test::RunFrames();
    Expect({{"top.transform.childCount", "0"}});
}

TEST_F(Tools, ReadsAndWritesTransformsInEveryForm) {
    // The parent sits at x = 10, so local and world positions differ: local 1 is world 11, and
    // world 1 is local -9.
    Build(R"({"name": "top", "components": [{"type": "Transform", "localPosition": [10, 0, 0]}],
              "children": [{"name": "child"}]})");
    script.Run("globalThis.o = at('child'); globalThis.t = o.transform;");
    // The direction (0, 2) points up, which is a turn of 90 degrees whatever its length.
    // Normalizing with the last flag off keeps the scale of 2, 3, 4 but sets the local position to
    // zero, which is the parent's 10, 0, 0 in the world.
    Expect({{"T.SetLocalPosition(t, 1, 2, 3), read('GetGameObjectPosition', o)", "11,2,3"},
            {"T.SetGameObjectPosition(o, new E.Vector3(1, 2, 3)), read('GetLocalPosition', t)", "-9,2,3"},
            {"T.SetLocalRotation(t, 0, 90, 0), read('GetForward', t)", "1,0,0"},
            {"T.SetRightDirection2D(t, 0, 2), Math.round(t.eulerAngles.z)", "90"},
            {"T.SetGameObjectLocalScale(o, 2, 3, 4), T.NormalizeGameObject(o, true, true, false), "
             "read('GetLocalScale', t) + ' ' + read('GetPosition', t)",
             "2,3,4 10,0,0"}});
    EXPECT_THAT(script.ErrorOf("T.SetPosition(t, 1, 2)"), HasSubstr("invalid arguments to SetPosition"));
    // Fails because the object has no RectTransform yet; the next step adds one.
    EXPECT_NE(script.ErrorOf("T.SetGameObjectPivot(o, 0, 0)"), "");

    script.Run("globalThis.r = o.AddComponent(E.RectTransform); T.SetPivot(r, 0, 0);");
    // With the pivot at 0, 0 the upper corner is the anchored position plus the size: 1 + 30 and 2
    // + 40 give 31, 42.
    Expect({{"T.SetGameObjectSizeDelta(o, 30, 40), read('GetRectSize', r)", "30,40"},
            {"T.SetAnchoredPosition3D(r, 1, 2, 3), read('GetGameObjectOffsetMax', o)", "31,42"},
            {"read('GetGameObjectAnchoredPosition3D', o)", "1,2,3"}});
}

TEST_F(Tools, AnswersQuestionsOfGeometry) {
    // The two orthographic cameras differ only in size, 1 against 5, which is the factor for the
    // converted position below.
    Build(R"({"name": "top", "components": [
          {"type": "Grid", "cellSize": [2, 2, 2]}, {"type": "BoxCollider2D", "size": [1, 3]},
          {"type": "Animator", "clips": [["run", 1.5]], "states": ["run"]},
          {"type": "Camera", "orthographic": true, "orthographicSize": 1}],
        "children": [{"name": "wide", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]}]})");
    script.Run(
        "globalThis.grid = top.GetComponent(E.Grid); globalThis.animator = top.GetComponent(E.Animator);");
    // Cells are 2 wide and indices round down, so -1 falls into cell -1 and 5 into cell 2.
    // WorldToCell takes its second number as z, whereas CellToWorld takes it as y. An object
    // without a collider has height 0, and clip names are case-sensitive, with -1 for an unknown
    // one. The height 1 at the small camera's upper edge becomes 5 at the large one's.
    Expect({{"read('ForwardRotateVector', {x: 2, y: 0, z: 0}, 90)", "0,1,0"},
            {"read('RotateVector', E.Vector3.zero, E.Vector3.one, 90)", "0,0,0"},
            {"read('CellToWorld', grid, 1, 2) + ' ' + read('WorldToCell', grid, -1, 5)", "2,4,0 -1,0,2"},
            {"[T.GetColliderHeight(top), T.GetColliderHeight(at('wide'))]", "3,0"},
            {"[T.GetAnimLength(animator, 'run'), T.GetAnimLength(animator, 'Run')]", "1.5,-1"},
            {"T.isAnimatorPlaying(animator, 0, 'run')", "true"},
            {"read('ConvertCameraPosition', top.GetComponent(E.Camera), at('wide').GetComponent(E.Camera), "
             "{x: 0, y: 1, z: 4})",
             "0,5,4"}});
    // The list has one element, so index 1 is past its end and must raise an error.
    EXPECT_NE(script.ErrorOf("read('GetVector2GroupItem', [E.Vector2.one], 1)"), "");
}

TEST_F(Tools, ATextMaterialSwitchesTheOutlineOff) {
    Build(R"({"name": "top", "children": [
        {"name": "label", "active": false, "components": [{"type": "Text"}, {"type": "Outline"}]},
        {"name": "icon", "components": [{"type": "Image"}]}]})");
    script.SetGlobal("grey", &Material::DefaultUnlit());
    // Gives a material for texts and none for images. The label is inactive and is changed all the
    // same, while the icon keeps its own material.
    script.Run("T.SetUIMaterial(top, null, grey, true);");
    Expect({{"at('label').GetComponent(E.Text).material === grey", "true"},
            {"at('label').GetComponent(E.Outline).enabled", "false"},
            {"at('icon').GetComponent(E.Image).material === grey", "false"}});
    // With both materials null the call fails, although the tree still holds a text and an image.
    EXPECT_THAT(script.ErrorOf("T.SetUIMaterial(top, null, null, false)"), HasSubstr("no UI graphic"));
}

TEST_F(Tools, ANewDeactiverCountsDownTheTimeGiven) {
    Build(R"({"name": "top"})");
    script.Run("T.AutoDeactiveGameObject(top, 2);");
    test::RunFor(1.9);
    // After 1.9 of 2 seconds the object is still active. The time read back is the full 2 that was
    // set, not the rest, and not the 9 passed along as the second argument.
    Expect({{"[top.activeSelf, T.GetAutoDeactiveTime(top, 9)]", "true,2"}});
    // Brings the total to 2.1 seconds, just past the limit.
    test::RunFor(0.2);
    Expect({{"top.activeSelf", "false"}});
}

TEST_F(Tools, AMovieLeavesTheScreenWhenItEndsOrFails) {
    // The second file does not exist. Its screen object appears as well and must go away by
    // itself, or a failed movie would cover the game.
    for (const std::string name : {"clip.mp4", "none.mp4"}) {
        script.Run("T.PlayMovie('" MEDIA_FOLDER "/" + name + "');");
        EXPECT_NE(GameObject::Find("FullScreenMovie"), nullptr);
        EXPECT_TRUE(test::RunUntil([] { return !GameObject::Find("FullScreenMovie"); }, test::frameSeconds));
    }
    // The movie that played to its end logs nothing; only the missing one is reported.
    EXPECT_THAT(test::TakeProblems(), testing::ElementsAre(HasSubstr("none.mp4")));
}

}  // namespace
}  // namespace veltrane
