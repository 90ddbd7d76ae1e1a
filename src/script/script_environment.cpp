/*
 * Wraps one script runtime and passes calls from native code on to it. The pointer `runtime` is
 * the whole state: the constructor sets it and Dispose empties it. Registering types and executing
 * modules go through Running, which throws once the pointer is empty, while Tick, the memory
 * requests and Dispose itself then return quietly.
 */
#include "script/script_environment.h"

#include "engine/scene/time.h"
#include "reflect/class.h"
#include "script/runtime/runtime.h"
#include "script/startup_modules.h"

namespace veltrane {

void ScriptEnvironment::Describe(Class<ScriptEnvironment>& type) {
    using T = ScriptEnvironment;
    type.Field<&backendNumber>("backend");
    type.Method<&T::Tick>("Tick");
    type.Method<&T::IdleNotificationDeadline>("IdleNotificationDeadline", {"seconds"});
    type.Method<&T::LowMemoryNotification>("LowMemoryNotification");
    type.Method<&T::Dispose>("Dispose");
}

ScriptEnvironment::ScriptEnvironment(std::unique_ptr<ModuleLoader> loader, int32_t debugPort,
                                     const std::function<void(ScriptEnvironment&)>& registerClasses)
    : runtime(std::make_shared<script::Runtime>(std::move(loader))) {
    // The types come first so that the start-up modules can already use them, and the debugger
    // opens in between so that it is there when their code runs.
    registerClasses(*this);
    if (debugPort != noDebugger) runtime->OpenDebugger(debugPort);
    for (const StartupModule& module : StartupModules()) ExecuteModule(std::string(module.name));
}

ScriptEnvironment::~ScriptEnvironment() { Dispose(); }

// Gives a shared pointer, so the runtime lives to the end of the calling expression even if a
// script run by it disposes of the environment.
std::shared_ptr<script::Runtime> ScriptEnvironment::Running() const {
    if (!runtime) throw Error("the script environment has been disposed of");
    return runtime;
}

void ScriptEnvironment::RegisterLazily(const ClassInfo& type) {
    Running()->types.Offer(type);
    runtime->AnnounceTypes();
}

void ScriptEnvironment::RegisterLazily(const EnumInfo& type) {
    Running()->types.Offer(type);
    runtime->AnnounceTypes();
}

void ScriptEnvironment::ChooseConstructorByCount(const ClassInfo& type) {
    Running()->classes.ChooseConstructorByCount(type);
}

void ScriptEnvironment::DeclareCallback(const Signature& signature) {
    Running()->types.Admit(signature);
    runtime->AnnounceTypes();
}

void ScriptEnvironment::ExecuteModule(const std::string& specifier) { Running()->modules.Execute(specifier); }

void ScriptEnvironment::Tick() {
    if (const auto running = runtime) running->Tick();
}

void ScriptEnvironment::IdleNotificationDeadline(double deadline) {
    // Turns a point in time into the time left: a deadline of 12.5 at 12.25 leaves 0.25 seconds. A
    // deadline already past gives a negative number.
    if (runtime) runtime->UseIdleTime(deadline - Time::GetPreciseRealtime());
}

void ScriptEnvironment::LowMemoryNotification() {
    if (runtime) runtime->Collect([](v8::Isolate& isolate) { isolate.LowMemoryNotification(); });
}

void ScriptEnvironment::RequestMinorGarbageCollectionForTesting() {
    if (!runtime) return;
    runtime->Collect([](v8::Isolate& isolate) {
        isolate.RequestGarbageCollectionForTesting(v8::Isolate::kMinorGarbageCollection);
    });
}

void ScriptEnvironment::RequestFullGarbageCollectionForTesting() {
    if (!runtime) return;
    runtime->Collect([](v8::Isolate& isolate) {
        isolate.RequestGarbageCollectionForTesting(v8::Isolate::kFullGarbageCollection);
    });
}

void ScriptEnvironment::Dispose() {
    // The member is emptied before Close runs, so a nested or second Dispose finds nothing to
    // close, and `leaving` keeps the runtime alive until Close returns.
    if (const auto leaving = std::exchange(runtime, nullptr)) leaving->Close();
}

}  // namespace veltrane
