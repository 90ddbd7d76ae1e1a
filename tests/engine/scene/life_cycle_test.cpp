/*
 * Pins down the order in which components hear of creation, frames and destruction, and how
 * copying objects and changing scenes fit into it. Probes append "<object>.<event> " to one shared
 * trace, which a test takes and compares as a whole, so a missing, extra or misplaced call shows
 * up. A probe can also run a reaction during a chosen event, which lets tests throw or destroy
 * objects in the middle of a pass.
 */
#include <gmock/gmock.h>

#include <thread>

#include "engine/scene/frame_loop.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/scene_manager.h"
#include "reflect/class.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/process_state.h"

namespace veltrane {
namespace {

using namespace test;
using testing::ElementsAre;

std::string trace;
// What the previous case's shutdown left is not this case's.
const bool kept = test::KeepAsAtStart(trace);

std::string TakeTrace() { return std::exchange(trace, ""); }

// Writes its callbacks to the trace. Describe registers Later, so that CallLater can find it by
// name, and targets, whose references the copying test expects to be redirected.
struct Probe : Component {
    static void Describe(Class<Probe>& type) {
        type.Base<Component>();
        type.Field<&Probe::targets>("targets", Authored);
        type.Method<&Probe::Later>("Later", ByName);
    }

    // The event is recorded before the reaction runs, so it stays in the trace even if the
    // reaction throws or destroys this probe.
    void Note(const char* event) {
        trace += GetName() + "." + event + " ";
        if (trigger == event) reaction();
    }
    void Later() { Note("later"); }
    void OnCreate() override {
        // A snapshot, so that a test can tell what the references pointed to at this moment and
        // not just afterwards.
        targetsAtCreation = targets;
        Note("create");
    }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    // Lower values run first, so a probe named "early" goes ahead of the others even when it was
    // added last.
    int GetExecutionOrder() const override { return GetName() == "early" ? -1 : 0; }

    std::vector<Handle<GameObject>> targets, targetsAtCreation;
    std::string trigger;
    Action reaction;
};

Probe& AddProbe(const char* name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent).AddComponent<Probe>();
}

TEST(LifeCycle, AFrameRunsItsStagesInOrder) {
    Probe& probe = AddProbe("a");
    EXPECT_EQ(TakeTrace(), "a.create a.enable ");
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a.first a.frame a.late ");

    AddForThisCase(Stage::Pointer, [] { trace += "pointer "; });
    AddForThisCase(Stage::Render, [] { trace += "render "; });
    // Joining before the frame runs guarantees that the posted work is already waiting.
    std::thread([] { MainThread::Post([] { trace += "posted "; }); }).join();
    probe.CallLater("Later", 0.03f);
    // Destruction waits for the end of the frame: the probe still gets its steps, its delayed call
    // and its late call.
    probe.GetGameObject().Destroy();
    // 0.04 seconds cover two fixed steps and are past the 0.03 second delay of Later.
    RunFrames(1, 0.04);
    EXPECT_EQ(TakeTrace(),
              "a.fixed a.fixed pointer a.frame a.later posted a.late render a.disable a.destroy ");
}

TEST(LifeCycle, AnInactiveObjectWaitsAndAnUncreatedComponentIsNotToldOfItsEnd) {
    GameObject& parent = GameObject::Create("parent");
    parent.SetActive(false);
    AddProbe("a", &parent).SetEnabled(false);
    AddProbe("early", &parent);
    // Destroyed before its parent was ever active, so it hears neither of a creation nor of an
    // end.
    AddProbe("never", &parent).DestroyNow();
    EXPECT_EQ(TakeTrace(), "");
    parent.SetActive(true);
    // A disabled component is still created once its object is active, but it is not enabled.
    EXPECT_EQ(TakeTrace(), "early.create early.enable a.create ");
}

TEST(LifeCycle, APassSurvivesExceptionsAndChangesToItsList) {
    Probe &a = AddProbe("a"), &b = AddProbe("b"), &early = AddProbe("early");
    AddProbe("c");
    // Gets the first-frame calls out of the way. A frame of zero seconds adds no fixed steps to
    // the trace.
    RunFrames(1, 0);
    early.trigger = a.trigger = "frame";
    early.reaction = [] { throw Error("boom"); };
    // Removes a probe that the pass has not reached yet and the one it is calling; c must still
    // get its turn.
    a.reaction = [&] {
        b.GetGameObject().DestroyNow();
        a.GetGameObject().DestroyNow();
    };
    TakeTrace();
    RunFrames(1, 0);
    EXPECT_EQ(TakeTrace(),
              "early.frame a.frame b.disable b.destroy a.disable a.destroy c.frame early.late c.late ");
    EXPECT_THAT(TakeProblems(), ElementsAre("Exception: boom"));
}

TEST(LifeCycle, AChildMayDestroyItsParentWhileItIsDestroyed) {
    // A handle can be tested after its object is gone, where a reference would dangle.
    const Handle<GameObject> parent = GameObject::Create("parent");
    Probe& child = AddProbe("child", parent.Get());
    child.trigger = "destroy";
    child.reaction = [&] { parent->DestroyNow(); };
    child.GetGameObject().DestroyNow();
    EXPECT_FALSE(parent);
    EXPECT_TRUE(GameObject::GetRoots().empty());
}

TEST(Copying, ReferencesPointIntoTheCopyBeforeItIsCreated) {
    GameObject& outside = GameObject::Create("outside");
    const Ref<GameObject> original = GameObject::CreateOutsideScene("template");
    GameObject& child = GameObject::Create("child", original.Get());
    child.GetTransform().SetLocalPosition({1, 2, 3});
    // One target lies inside the copied tree and one outside it: the first must become the copied
    // child, the second must stay as it is.
    original->AddComponent<Probe>().targets = {child, outside};
    EXPECT_EQ(TakeTrace(), "");

    const GameObject& copy = GameObject::Instantiate(*original, &outside.GetTransform());
    GameObject* copiedChild = GameObject::Find("/outside/template(Clone)/child");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_THAT(copy.GetComponent<Probe>()->targetsAtCreation, ElementsAre(copiedChild, &outside));
    EXPECT_EQ(copiedChild->GetTransform().GetLocalPosition(), Vector3(1, 2, 3));
}

TEST(Scenes, TheOldOneGoesBeforeTheNewOneComesUnlessItCannotBeBuilt) {
    SceneManager::SetBuilder([](const std::string& name) {
        if (name != "next") throw Error("no scene " + name);
        // Objects built outside the scene stay silent, so new.create can come after old.destroy
        // although building comes first.
        std::vector roots{GameObject::CreateOutsideScene("new")};
        roots[0]->AddComponent<Probe>();
        return roots;
    });
    AddProbe("old");
    GameObject::Create("kept").KeepAcrossScenes();
    SceneManager::LoadScene("missing");
    RunFrames(1, 0);
    // The failed build has left the old scene in place, as old.frame in the next trace confirms.
    EXPECT_THAT(TakeProblems(), ElementsAre("Exception: no scene missing"));

    TakeTrace();
    SceneManager::LoadScene("next");
    RunFrames(1, 0);
    EXPECT_EQ(TakeTrace(), "old.frame old.late old.disable old.destroy new.create new.enable ");
    EXPECT_NE(GameObject::Find("kept"), nullptr);
}

}  // namespace
}  // namespace veltrane
