/*
 * Drives the native classes from script and checks what scripts see: looked-up values, the order
 * of events, logs and errors. The tests hand objects over as globals or let the script make them,
 * then move frames and the clock on from C++, and read the results back as text.
 */
#include <gmock/gmock.h>

#include "core/custom_behaviour.h"
#include "core/particle_collide_listener.h"
#include "core/timer.h"
#include "support/frames.h"
#include "support/log_watch.h"
#include "support/script/script_fixture.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The test base class has a Run of its own, so without this the name would be ambiguous.
struct CoreScripts : testing::Test, ScriptFixture {
    using ScriptFixture::Run;
};

TEST_F(CoreScripts, ReadACopiedBehavioursTablesByIndexOrName) {
    auto& original = GameObject::Create("panel");
    auto& behaviour = original.AddComponent<CustomBehaviour>();
    // The same name stands twice on purpose: a lookup by name gives the first, while the index 1
    // reaches the second.
    behaviour.numbers = {{"speed", 1.5}, {"speed", 2.5}};
    behaviour.objs = {{"icon", GameObject::Create("icon", &original)}};
    behaviour.rectoffsets = {{"padding", {1, 2, 3, 4}}};
    auto& copy = GameObject::Instantiate(original);
    // Only the copy's icon is renamed, so the lookup below proves that the copied table refers to
    // the copy's own child.
    copy.FindChild("icon")->SetName("copied icon");
    SetGlobal("it", copy.GetComponent<CustomBehaviour>());

    // Indices out of range and unknown names give the default of the type. Names are
    // case-sensitive, and '1' is taken as a name, not as an index.
    const std::pair<const char*, const char*> cases[] = {
        {"[-1, 0, 1, 2].map(index => it.GetNumber(index))", "0,1.5,2.5,0"},
        {"['speed', 'Speed', '1'].map(name => it.GetNumber(name))", "1.5,0,0"},
        {"it.GetGameObject('icon').name", "copied icon"},
        {"it.GetRectOffset(0).top", "3"},
        {"JSON.stringify([it.GetGameObject(1), it.GetString('x'), it.GetBool(0), it.GetQuaternion(0).w])",
         R"([null,"",false,1])"},
    };
    for (auto [expression, value] : cases) EXPECT_EQ(Evaluate(expression), value) << expression;
    EXPECT_THAT(ErrorOf("it.GetNumber(true)"), HasSubstr("invalid arguments to GetNumber"));
}

TEST_F(CoreScripts, HearTheLifeCycleAndParticleCollisions) {
    auto& object = GameObject::Create("host");
    // Kept inactive until the script has set its handlers; otherwise onAwake would pass before
    // there was anyone to hear it.
    object.SetActive(false);
    SetGlobal("host", &object);
    Run(R"(
        globalThis.heard = [];
        const behaviour = host.AddComponent(Native.CustomBehaviour);
        for (const name of ["onAwake", "onStart", "onEnable", "onDisable", "onDestroy"])
            behaviour[name] = () => heard.push(name);
        host.AddComponent(Native.ParticleCollideListener).onCollide = () => heard.push("onCollide");
        host.SetActive(true);
    )");
    RunFrames();
    // Calls the handler directly, so no particle system is needed.
    object.GetComponent<ParticleCollisionHandler>()->OnParticleCollision(object);
    object.DestroyNow();
    EXPECT_EQ(Evaluate("heard"), "onAwake,onEnable,onStart,onCollide,onDisable,onDestroy");
}

TEST_F(CoreScripts, LogAnyValueAndReportOnlyTheFirstBug) {
    Run(R"(
        Native.Log.log(42);
        Native.Log.logError("about it", new Native.Engine.GameObject("it"));
        Native.BugReport.Report("first");
        Native.BugReport.Report("second");
    )");
    EXPECT_THAT(TakeInfos(), ElementsAre("42"));
    // Problems are listed in the order logged, and the second bug report must leave no entry.
    EXPECT_THAT(TakeProblems(), ElementsAre("about it", "first"));
    EXPECT_THAT(ErrorOf("Native.Log.logError(1, null, 3)"), HasSubstr("invalid arguments to logError"));
}

TEST_F(CoreScripts, ConstructTimersBuffersAndCurveHolders) {
    Run(R"(
        globalThis.memory = new Uint8Array(8);
        globalThis.buffer = new Native.ByteArray(memory, memory);
        globalThis.holder = new Native.CurveHolder();
        new Native.Timer(100, 1, () => buffer.WriteInt64(2n ** 62n + 1n));
    )");
    // The script keeps no reference to the timer, and the collection must not take it or its
    // callback away before it is due.
    GetEnvironment().RequestFullGarbageCollectionForTesting();
    Tick();
    AdvanceClock(0.1);
    TimerContainer::Shared().Update();
    // The top byte of 2^62 + 1 is 64 and the lowest is 1, which shows the big-endian default.
    EXPECT_EQ(Evaluate("memory"), "64,0,0,0,0,0,0,1");
    // The value lies above 2^53, where a script number is no longer exact, so 64-bit integers pass
    // as bigint.
    EXPECT_EQ(Evaluate("[buffer.ReadInt64(), typeof buffer.ReadPosition]"), "4611686018427387905,bigint");
    EXPECT_EQ(Evaluate("holder.curve.Evaluate(1)"), "0");
}

}  // namespace
}  // namespace veltrane::test
