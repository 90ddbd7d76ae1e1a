/*
 * Compares four ways of opening and closing a profiler section: bare V8 callbacks, a bound
 * profiler that does nothing, the real profiler from a script, and the real one from native code.
 * The three scripted contenders run the same loop, so their differences come from the call alone.
 * All four take turns in each round, and the fastest round of each is reported.
 */
#include <fmt/format.h>
#include <v8.h>

#include <algorithm>

#include "core/singleton.h"
#include "devtools/profiler.h"
#include "reflect/class.h"
#include "support/best_round.h"
#include "support/figures.h"
#include "support/script/script_fixture.h"

// What sections cost while the console is hidden, as they are on every player's device: from a script,
// against bound methods of the same form that do nothing and against V8 callbacks that do nothing, and from
// native code.
namespace veltrane {
namespace {

// One round is a million pairs, which is why the allocation row speaks of a million.
constexpr int pairsPerRound = 1'000'000;

void DoNothing(const v8::FunctionCallbackInfo<v8::Value>&) {}

// Called from a script, so that V8's scopes are open.
void InstallBare() {
    // Puts a global named bare into the running script's context. It has to run before the
    // contender that refers to that name.
    v8::Isolate* isolate = v8::Isolate::GetCurrent();
    const auto context = isolate->GetCurrentContext();
    const auto pattern = v8::ObjectTemplate::New(isolate);
    for (const char* name : {"Push", "Pop"})
        pattern->Set(isolate, name, v8::FunctionTemplate::New(isolate, &DoNothing));
    const auto bare = pattern->NewInstance(context).ToLocalChecked();
    context->Global()->Set(context, v8::String::NewFromUtf8Literal(isolate, "bare"), bare).Check();
}

// The link between script and bench: a script stores its loop in round, and native code then calls
// it as an Action.
struct Sections {
    static inline Action round;

    static void Describe(Class<Sections>& type) {
        type.Field<&round>("round");
        type.Method<&InstallBare>("InstallBare");
    }
};

// A profiler that never measures.
class IdleProfiler final : public Object, public Singleton<IdleProfiler> {
public:
    // Binds the same member names that the scripts call on the real profiler, so that one loop
    // fits both and the cost of the binding shows up in both.
    static void Describe(Class<IdleProfiler>& type) {
        type.Property<&IdleProfiler::ins>("Ins");
        type.Method<&IdleProfiler::Push>("Push", {"name"});
        type.Method<&IdleProfiler::Pop>("Pop");
    }

    // Takes the name although it ignores it, so that passing the string is part of the baseline
    // too.
    void Push(std::string_view) {}
    void Pop() {}
};

// Makes a loop over the given script expression. Each call overwrites Sections::round, so the
// result has to be built from it before the next call.
bench::BestRound Contender(test::ScriptFixture& script, std::string_view profiler) {
    script.Run(
        fmt::format("const profiler = {}; Native.Sections.round = () => {{"
                    "for (let i = 0; i < {}; ++i) {{ profiler.Push('Sort'); profiler.Pop(); }} }};",
                    profiler, pairsPerRound));
    return {Sections::round, pairsPerRound};
}

void Run() {
    test::ScriptFixture script;
    script.Run("Native.Sections.InstallBare()");
    bench::BestRound bare = Contender(script, "bare");
    bench::BestRound idle = Contender(script, "Native.IdleProfiler.Ins");
    bench::BestRound hidden = Contender(script, "Native.Game.Profiler.Ins");

    // Only a start value that any real round undercuts.
    double native = 1e9;
    Game::Profiler& profiler = Game::Profiler::ins();
    for (int round = 0; round < 20; ++round) {
        // Measuring all contenders within each round spreads a slow spell of the machine over
        // them, where separate runs would charge it to one.
        for (bench::BestRound* each : {&bare, &idle, &hidden}) each->Measure();
        // Seconds for the round times 1e9, divided by the pairs, gives nanoseconds per pair: 0.01
        // s for a million pairs is 10 ns.
        native = std::min(native, bench::SecondsFor([&] {
                                      for (int pair = 0; pair < pairsPerRound; ++pair) {
                                          profiler.Push("Sort");
                                          profiler.Pop();
                                      }
                                  }) * 1e9 /
                                      pairsPerRound);
    }
    // The limit is a ratio to the idle profiler, which cancels out the speed of the machine: 60 ns
    // against 50 ns would just meet it.
    bench::ReportAtMost("A script's Push and Pop with the console hidden",
                        hidden.nanoseconds / idle.nanoseconds, 1.2, "x doing nothing",
                        fmt::format("{:.1f} ns against {:.1f} ns, and {:.1f} ns for bare V8 callbacks",
                                    hidden.nanoseconds, idle.nanoseconds, bare.nanoseconds));
    // Subtracts what the bare callbacks allocate, since that belongs to running the loop and not
    // to the profiler.
    bench::ReportAtMost("Allocations in a million of them", hidden.allocations - bare.allocations, 0, "");
    bench::ReportAtMost("Native Push and Pop with the console hidden", native, 20, "ns");
}

}  // namespace
}  // namespace veltrane

int main() { veltrane::Run(); }
