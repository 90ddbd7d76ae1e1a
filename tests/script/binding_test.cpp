/*
 * Calls C++ from scripts and scripts from C++, and compares the results as text. Classes list
 * their members in a static Describe, a ScriptFixture offers them to an environment, and script
 * source then uses them through `Native`. Tests of the Binding fixture start with the same
 * globals, among them a living `box` and a destroyed `dead`. Probe's fields are static, so C++ and
 * scripts meet in them directly, and what one test leaves there is still there for the next.
 */
#include <gmock/gmock.h>

#include "engine/scene/game_object.h"
#include "reflect/class.h"
#include "script/script_error.h"
#include "support/frames.h"
#include "support/script/script_fixture.h"

namespace veltrane {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Returns its argument, so that one call from a script converts a value into C++ and back again.
template <class T>
T Echo(T value) {
    return value;
}

// Offers one member for each kind of conversion or call that the tests need. The static members
// are reached from C++ without an instance, while `alive` tells how many instances exist.
struct Probe : Object {
    struct Part {
        // The default is what a script reads through `part`, and the 3 that the disposal test
        // expects comes from here.
        int32_t size = 3;
        static void Describe(Class<Part>& type) { type.Field<&Part::size>("size"); }
    };

    static inline int alive = 0;
    static inline Bytes bytes;
    static inline Callback<int32_t(int32_t)> transform;
    static inline Event<std::string> spoken;

    Probe() { ++alive; }
    ~Probe() override { --alive; }

    static int32_t Apply(int32_t value) { return transform(value); }
    // `position` is a reference that is written to, so a script passes an object to hold the
    // result and finds it in that object's `value`.
    static void Measure(const Transform& of, Vector3& position) { position = of.GetLocalPosition(); }
    static void Place(Transform& target, Vector3 position) { target.SetLocalPosition(position); }
    // A pointer parameter accepts null, and a destroyed object arrives as null as well. A
    // reference parameter, as in Place, refuses both with an exception.
    static bool IsPresent(GameObject* object) { return object != nullptr; }
    static void Fail() { throw Error("it broke"); }
    static std::string PickNumber(float) { return "number"; }
    static std::string PickFlag(bool) { return "bool"; }
    static std::string PickObject(GameObject*) { return "object"; }
    static std::string PickText(std::string_view) { return "text"; }
    static std::string PickVector(Vector2) { return "vector"; }
    static std::string PickTwo(int32_t, Action) { return "two"; }
    static std::string Print(const AnyValue& value) { return value.ToString(); }
    Part GetPart() const { return {}; }

    static void Describe(Class<Probe>& type) {
        type.Constructor<>();
        type.Field<&bytes>("bytes");
        type.Field<&transform>("transform", {"value"});
        type.Event<&spoken>("spoken", {"words"});
        type.Property<&Probe::GetPart>("part");
        type.Method<&Echo<int32_t>>("Int", {"value"});
        type.Method<&Echo<uint32_t>>("Unsigned", {"value"});
        type.Method<&Echo<int64_t>>("Long", {"value"});
        type.Method<&Echo<uint64_t>>("UnsignedLong", {"value"});
        type.Method<&Echo<std::string>>("Text", {"value"});
        type.Method<&Echo<std::optional<std::string>>>("Maybe", {"value"});
        type.Method<&Echo<std::vector<Vector2>>>("List", {"value"});
        type.Method<&Echo<ArrayBuffer>>("Buffer", {"value"});
        type.Method<&Apply>("Apply", {"value"});
        type.Method<&Measure>("Measure", {"of", "position"});
        type.Method<&Place>("Place", {"target", "position"});
        type.Method<&IsPresent>("IsPresent", {"object"});
        type.Method<&Fail>("Fail");
        type.Method<&Print>("Print", {"value"});
        // Six functions share the name Pick, and the arguments decide which one runs: null goes to
        // the object version and {x: 0, y: 0} to the vector one. Pick(1, 2) fits none of them,
        // because the version with two parameters needs a function as the second.
        type.Method<&PickNumber>("Pick", {"value"});
        type.Method<&PickFlag>("Pick", {"value"});
        type.Method<&PickObject>("Pick", {"value"});
        type.Method<&PickText>("Pick", {"value"});
        type.Method<&PickVector>("Pick", {"value"});
        type.Method<&PickTwo>("Pick", {"value", "action"});
    }
};

// A component with a field of its own, used to see how an object looks to a script when its class
// has not been registered.
struct Secret : Component {
    int32_t code = 7;
    static void Describe(Class<Secret>& type) {
        type.Base<Component>();
        type.Field<&Secret::code>("code");
    }
};

class Binding : public testing::Test {
protected:
    Binding() {
        // Spreading Native.Engine also brings the engine's own Object, so the built-in Object is
        // named after it to keep its place as the global. deadTransform has to be fetched before
        // DestroyNow, since reading a member of a destroyed object throws.
        script.Run(R"(
            Object.assign(globalThis, {...Native.Engine, Object, Probe: Native.Probe});
            globalThis.box = new GameObject("box");
            globalThis.dead = new GameObject("dead");
            globalThis.deadTransform = dead.transform;
            GameObject.DestroyNow(dead);)");
    }

    test::ScriptFixture script;
};

TEST_F(Binding, ConvertsValuesBothWays) {
    // Int cuts towards zero, so 2.9 gives 2 and -2.9 gives -2, and Unsigned(-1) wraps round to
    // 2^32 - 1. Integers of 64 bits come back as bigint, because a script number is exact only up
    // to 2^53. A zero character does not end a text, hence the length 3, and half a surrogate pair
    // becomes U+FFFD. The magnitudes in the list are about 2.24 and 5, of which only the second
    // exceeds 4.
    const std::pair<const char*, const char*> cases[] = {
        {"[Probe.Int(2.9), Probe.Int(-2.9), Probe.Int('12'), Probe.Int(1, 'spare')]", "2,-2,12,1"},
        {"Probe.Unsigned(-1)", "4294967295"},
        {"[typeof Probe.Long(5), Probe.Long(-(2n ** 63n))]", "bigint,-9223372036854775808"},
        {"Probe.UnsignedLong(2n ** 64n - 1n)", "18446744073709551615"},
        {"[Probe.Text('汉\\0字').length, Probe.Text(5), Probe.Text('\\ud800')]", "3,5,\uFFFD"},
        {"[Probe.Maybe(null) === null, Probe.Maybe('') === '']", "true,true"},
        {"Probe.List([{x: 1, y: 2}, new Vector2(3, 4)]).map((v) => v.magnitude > 4)", "false,true"},
        {"new Uint8Array(Probe.Buffer(Uint8Array.of(1, 2).buffer))", "1,2"},
        {"[Probe.Print(1.5), Probe.Print(null), Probe.Print([1, 2])].join('|')", "1.5|null|1,2"},
        {"[new Probe().part instanceof Probe.Part, Native.Probe.Part.name]", "true,Part"},
        {"[KeyCode.Escape > 0, KeyCode[KeyCode.Escape], Object.isFrozen(KeyCode)]", "true,Escape,true"},
        {"[1, true, box, null, 'a', {x: 0, y: 0}].map((value) => Probe.Pick(value))",
         "number,bool,object,object,text,vector"},
        {"Probe.Pick(1, () => {})", "two"},
    };
    for (auto [expression, text] : cases) EXPECT_EQ(script.Evaluate(expression), text) << expression;
}

TEST_F(Binding, RefusesBadCallsWithAScriptException) {
    // The case with the getter `z` passes a living transform and destroys its owner while the
    // vector is being converted, so a check made when the first argument was read is not enough.
    // IsAlive keeps a second reading of `z` from destroying the object twice. An array of 2^32 - 1
    // is the longest a script can make, and growing a WebAssembly memory detaches the buffer that
    // the older view points to.
    const std::pair<const char*, const char*> cases[] = {
        {"Probe.Int()", "invalid arguments to Int"},
        {"Probe.Int(NaN)", "expected an integer"},
        {"Probe.Int(1e300)", "expected an integer"},
        {"Probe.Long(2n ** 64n)", "expected an integer"},
        {"Probe.Int(box)", "expected a number"},
        {"Probe.Place(box, Vector3.one)", "expected an instance of Engine.Transform"},
        {"Probe.Place(null, Vector3.one)", "expected an instance of Engine.Transform"},
        {"Probe.Place(box.transform, Vector2.one)", "expected an instance of Engine.Vector3"},
        {"Probe.Place(box.transform, {x: 1})", "expected an instance of Engine.Vector3"},
        {"Probe.Place(deadTransform, Vector3.one)", "destroyed"},
        {"box.transform.SetParent(deadTransform)", "destroyed"},
        {"dead.name", "destroyed"},
        {"const o = new GameObject(); Probe.Place(o.transform, {x: 0, y: 0, get z() { "
         "if (Native.Engine.Object.IsAlive(o)) GameObject.DestroyNow(o); return 0; }})",
         "destroyed"},
        {"Probe.Measure(box.transform, 5)", "an object to take the value"},
        {"Probe.List(new Array(2 ** 32 - 1))", "too long"},
        {"box.AddComponent(Date)", "expected a native class"},
        {"box.SetActive.call(Vector3.one, true)", "is needed as `this`"},
        {"Object.create(box).name", "is needed as `this`"},
        {"GameObject('a')", "`new`"},
        {"box.activeSelf = false", "only a getter"},
        {"const memory = new WebAssembly.Memory({initial: 1}), view = new Uint8Array(memory.buffer);"
         "memory.grow(1); Probe.bytes = view",
         "detached"},
    };
    for (auto [source, text] : cases) EXPECT_THAT(script.ErrorOf(source), HasSubstr(text)) << source;

    // These two are compared whole, which also pins down that a method is named alone but a
    // constructor with its full class name.
    EXPECT_EQ(script.ErrorOf("Probe.Pick(1, 2)"), "invalid arguments to Pick");
    EXPECT_EQ(script.ErrorOf("new Transform()"), "invalid arguments to Engine.Transform constructor");
    EXPECT_THAT(script.ErrorOf("Probe.Fail()"), StartsWith("C++ exception:it broke,stack:"));
}

TEST_F(Binding, ObjectsHaveOneScriptObjectAndRecordsAreCopies) {
    // Reading localPosition gives a copy, so setting x to 9 on it does not reach the transform and
    // Measure still reports 1. Sub is a script class over a native one, and Find must return the
    // very object that `new Sub` made.
    script.Run(R"(
        box.transform.localPosition = {x: 1, y: 2, z: 3};
        box.transform.localPosition.x = 9;
        Probe.Measure(box.transform, globalThis.holder = {});
        globalThis.Sub = class extends GameObject {};
        new Sub("sub");)");
    EXPECT_EQ(script.Evaluate("holder.value"), "(1, 2, 3)");
    EXPECT_EQ(
        script.Evaluate("[GameObject.Find('box') === box, box.GetComponent(Transform) === box.transform,"
                        " box.transform instanceof Component, GameObject.Find('sub') instanceof Sub]"),
        "true,true,true,true");
    EXPECT_EQ(script.Evaluate("[box, dead, null].map(Native.Engine.Object.IsAlive)"), "true,false,false");
    // The script still holds `dead`, but for a pointer parameter it counts as null.
    EXPECT_EQ(script.Evaluate("[Probe.IsPresent(box), Probe.IsPresent(dead)]"), "true,false");
}

TEST_F(Binding, ANewObjectAtTheAddressOfADestroyedOneGetsItsOwnScriptObject) {
    script.Run("globalThis.old = []");
    // Reuse of an address is up to the allocator, so the round is repeated to make it likely.
    // `old` holds on to the earlier script objects, which lets `includes` notice if one of them is
    // handed out again.
    for (int round = 0; round < 20; ++round) {
        script.SetGlobal("fresh", &GameObject::Create("fresh"));
        ASSERT_EQ(script.Evaluate("[fresh.name, old.includes(fresh)]"), "fresh,false");
        script.Run("old.push(fresh); GameObject.Destroy(fresh)");
        // Destroy, unlike DestroyNow, leaves the work to the frames that follow, and the object
        // has to be gone before the next one is created.
        test::RunFrames(2);
    }
}

TEST_F(Binding, ByteArraysShareMemoryThatOutlivesTheEnvironment) {
    Probe::bytes = Bytes(2);
    script.Run("Probe.bytes[1] = 7");
    EXPECT_EQ(Probe::bytes[1], 7);

    // The subarray begins at the second byte, and array[2] is changed only after the assignment.
    // Bytes 2 and 9 therefore show that the memory is shared and not copied.
    script.Run("globalThis.array = Uint8Array.of(1, 2, 3); Probe.bytes = array.subarray(1); array[2] = 9");
    // Disposal comes before the last look at the bytes, so C++ must be keeping the memory alive by
    // itself.
    script.GetEnvironment().Dispose();
    EXPECT_EQ(Probe::bytes.View(), "\x02\x09");
}

TEST_F(Binding, ScriptsKeepPlainObjectsUntilCollectionOrDisposal) {
    // The hundred objects made in the loop cannot be reached once the function returns, while
    // `kept` is a global and survives the collection.
    script.Run("globalThis.kept = new Probe(); (() => { for (let i = 0; i < 100; ++i) new Probe(); })()");
    script.GetEnvironment().RequestFullGarbageCollectionForTesting();
    EXPECT_EQ(Probe::alive, 1);
    // Disposal releases even what scripts can still reach, so the count falls from 1 to 0.
    script.GetEnvironment().Dispose();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(Binding, OneFunctionIsOneDelegate) {
    // The same function has to become the same delegate on each crossing. Otherwise remove_spoken
    // would not find what add_spoken added, and reading `transform` would not give back `twice`.
    script.Run(R"(
        globalThis.heard = [];
        globalThis.listen = (text) => heard.push(text);
        Probe.add_spoken(listen);
        Probe.transform = globalThis.twice = (value) => 2 * value;)");
    Probe::spoken("a");
    script.Run("Probe.remove_spoken(listen)");
    Probe::spoken("b");
    EXPECT_EQ(script.Evaluate("[heard, Probe.transform === twice]"), "a,true");
    EXPECT_EQ(Probe::transform(4), 8);

    // A C++ callback makes the round trip the other way: the script reads it, stores it again and
    // calls it with 1, which gives 2. It still equals `native` afterwards, so the crossing has not
    // wrapped it in another layer.
    const auto native = Probe::transform = [](int32_t value) { return value + 1; };
    EXPECT_EQ(script.Evaluate("(Probe.transform = Probe.transform)(1)"), "2");
    EXPECT_EQ(Probe::transform, native);
}

TEST_F(Binding, AnErrorInADelegateReachesItsCaller) {
    // The error is also stored as `thrown`, so that a later script can check that it catches the
    // same object and not a copy.
    script.Run("Probe.transform = function faulty() { throw globalThis.thrown = new RangeError('no'); }");
    try {
        Probe::transform(1);
        FAIL();
    } catch (const ScriptError& error) {
        EXPECT_EQ(error.GetName() + error.what(), "RangeErrorno");
        // The fixture's constructor ran the first script, which makes this one run2.js.
        EXPECT_THAT(error.GetStack(), StartsWith("    at faulty (run2.js:1:"));
    }
    // Here the error passes from script through the C++ function Apply to script again. The catch
    // block throws the result of the comparison, and ErrorOf returns it as text.
    EXPECT_EQ(script.ErrorOf("try { Probe.Apply(1); } catch (error) { throw error === thrown; }"), "true");
    EXPECT_THAT(script.ErrorOf("Probe.transform = () => ({}); Probe.Apply(1)"),
                HasSubstr("expected a number"));
    // Each round goes through C++ and back into the script, so endless recursion across the border
    // must end in a script error and not in a crash.
    EXPECT_THAT(script.ErrorOf("Probe.transform = (n) => Probe.Apply(n); Probe.Apply(1)"),
                HasSubstr("call stack"));
}

TEST_F(Binding, AScriptMayDisposeOfItsEnvironmentWhoseDelegatesThenDoNothing) {
    script.SetGlobal("environment", &script.GetEnvironment());
    // The delegate disposes of the environment while it is itself running. The nested Apply(0)
    // already gets 0 from a delegate that does nothing, but `kept` must stay usable until the
    // outer call ends, which gives 0 + 3.
    script.Run(
        "globalThis.kept = new Probe();"
        "Probe.transform = () => { environment.Dispose(); return Probe.Apply(0) + kept.part.size; }");
    EXPECT_EQ(Probe::transform(0), 3);
    // The Probe goes once the outer call has returned, and from then on the delegate answers with
    // the default of its return type.
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(Probe::transform(0), 0);
}

// Registers GameObject alone, so that Secret reaches the script as a Component: `name` works
// through the base, while `code` is not there.
TEST(Offering, AClassThatIsNotOfferedAppearsAsItsNearestOfferedBase) {
    test::ScriptFixture script(
        [](ScriptEnvironment& target) { target.RegisterLazily(ClassOf<GameObject>()); });
    script.SetGlobal("secret", &GameObject::Create("box").AddComponent<Secret>());
    EXPECT_EQ(
        script.Evaluate("[secret.constructor.name, secret.name, typeof secret.code, typeof Native.Secret]"),
        "Component,box,undefined,undefined");
}

}  // namespace
}  // namespace veltrane
