/*
 * Times four ways for a script to set a transform's position, each in a loop of a million calls.
 * Run first creates the transform and installs the bare V8 callback, because the loops refer to
 * both by name. Contender has a script store its loop in Calls::round and takes a copy; Run then
 * measures the copies and compares the three bound ones with the bare one.
 */
#include <fmt/format.h>
#include <v8.h>

#include <algorithm>

#include "engine/scene/game_object.h"
#include "reflect/class.h"
#include "support/best_round.h"
#include "support/figures.h"
#include "support/script/script_fixture.h"

// What a script pays for a call of a described function, against a V8 callback that checks nothing.
namespace veltrane {
namespace {

constexpr int callsPerRound = 1'000'000;

void Place(Transform& target, float x, float y, float z) { target.SetLocalPosition({x, y, z}); }
void PlaceAt(Transform& target, Vector3 position) { target.SetLocalPosition(position); }

void PlaceUnchecked(const v8::FunctionCallbackInfo<v8::Value>& info) {
    const auto number = [&](int index) { return static_cast<float>(info[index].As<v8::Number>()->Value()); };
    // The object comes as the first argument, not as the receiver, so the numbers are arguments 1
    // to 3. The caller must pass exactly these types, as nothing here converts or tests them.
    auto* target = static_cast<Transform*>(info[0].As<v8::Object>()->GetAlignedPointerFromInternalField(0));
    Place(*target, number(1), number(2), number(3));
}

// Called from a script, so that V8's scopes are open.
void InstallUnchecked(Transform& target) {
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    const auto context = isolate->GetCurrentContext();
    const auto pattern = v8::ObjectTemplate::New(isolate);
    // The field must be reserved before the instance is made. It holds a plain pointer, so the
    // transform has to outlive the object.
    pattern->SetInternalFieldCount(1);
    pattern->Set(isolate, "Place", v8::FunctionTemplate::New(isolate, &PlaceUnchecked));
    const auto bare = pattern->NewInstance(context).ToLocalChecked();
    bare->SetAlignedPointerInInternalField(0, &target);
    context->Global()->Set(context, v8::String::NewFromUtf8Literal(isolate, "bare"), bare).Check();
}

struct Calls {
    static inline Action round;

    static void Describe(Class<Calls>& type) {
        type.Field<&round>("round");
        type.Method<&InstallUnchecked>("InstallUnchecked", {"target"});
        type.Method<&Place>("Place", {"target", "x", "y", "z"});
        type.Method<&PlaceAt>("PlaceOverloaded", {"target", "position"});
        // The timed loop passes four arguments, which fit this overload, so it does the work of
        // Place plus the selection.
        type.Method<&Place>("PlaceOverloaded", {"target", "x", "y", "z"});
        // As many members as Tools has, because that changes how V8 stores them.
        for (int index = 0; index < 250; ++index)
            type.Method<&Place>(fmt::format("Other{}", index), {"target", "x", "y", "z"});
    }
};

// The fractions are constants because V8 boxes computed ones, and its collector would then count as
// allocations.
bench::BestRound Contender(test::ScriptFixture& script, std::string_view function, std::string_view target) {
    script.Run(
        fmt::format("const target = {}; Native.Calls.round = () => {{"
                    "for (let i = 0; i < {}; ++i) {}(target, i, 2.5, 3.5); }};",
                    target, callsPerRound, function));
    // The copy shares ownership of the script function, so the next contender may overwrite
    // Calls::round.
    return {Calls::round, callsPerRound};
}

void Run() {
    test::ScriptFixture script;
    script.Run(
        "Native.Calls.InstallUnchecked(globalThis.transform = new Native.Engine.GameObject().transform)");
    bench::BestRound bare = Contender(script, "bare.Place", "bare");
    bench::BestRound single = Contender(script, "Native.Calls.Place", "transform");
    bench::BestRound overloaded = Contender(script, "Native.Calls.PlaceOverloaded", "transform");
    bench::BestRound tools = Contender(script, "Native.Game.Tools.SetLocalPosition", "transform");
    for (int round = 0; round < 20; ++round) {
        // Taking turns within a round spreads a slow spell of the machine over all four instead of
        // one.
        for (bench::BestRound* each : {&bare, &single, &overloaded, &tools}) each->Measure();
    }
    const auto report = [&](std::string_view what, const bench::BestRound& bound) {
        // The figure is a ratio: 12 ns against 5 ns for the bare call gives 2.4, which meets the
        // limit of 3.
        bench::ReportAtMost(what, bound.nanoseconds / bare.nanoseconds, 3, "x bare",
                            fmt::format("{:.1f} ns against {:.1f} ns", bound.nanoseconds, bare.nanoseconds));
    };
    report("Bound static call with an object and three numbers", single);
    report("The same with overload selection", overloaded);
    report("Tools.SetLocalPosition with three numbers", tools);
    // The bare round shows what starting a round allocates.
    const double allocations = std::max({single.allocations, overloaded.allocations, tools.allocations});
    // As a double, a count below the bare one gives a negative figure instead of wrapping around.
    bench::ReportAtMost("Allocations in a million bound calls", allocations - bare.allocations, 0, "");
}

}  // namespace
}  // namespace veltrane

int main() { veltrane::Run(); }
