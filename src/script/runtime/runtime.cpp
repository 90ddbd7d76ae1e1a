/*
 * Drives one script environment: it creates the context, lets native code in through Enter, and
 * runs ticks and timers by calling hooks on the host object. Entry counts nested calls in `depth`,
 * and the outermost one runs the promise jobs as it leaves. Once Close has set `closed`, no
 * further round of jobs or timer starts.
 */
#include "script/runtime/runtime.h"

#include "engine/scene/logger.h"
#include "reflect/class.h"
#include "script/debugger/debugger.h"
#include "script/runtime/host.h"

namespace veltrane::script {

Runtime::Runtime(std::unique_ptr<ModuleLoader> loader) : modules(*this, std::move(loader)) {
    // Of() reads this slot, so it must be filled before V8 can call back.
    isolate->SetData(0, this);
    isolate->SetPromiseRejectCallback([](v8::PromiseRejectMessage message) {
        Of(message.GetPromise()->GetIsolate()).rejections.Track(message);
    });
    types.Admit(ClassOf<Host>());

    // The scopes are opened by hand because Entry calls shared_from_this, which needs an owner
    // that does not exist during construction.
    const v8::Isolate::Scope isolateScope(isolate);
    const v8::HandleScope handleScope(isolate);
    const auto created = v8::Context::New(isolate);
    if (created.IsEmpty()) throw Error("the script engine cannot be started");
    context.Reset(isolate, created);
    const v8::Context::Scope contextScope(created);
    viewConstructor.Reset(isolate, GetProperty(isolate, created->Global(), "DataView").As<v8::Function>());
}

// Defined here because the header only declares Debugger, whose full type unique_ptr needs to
// delete it.
Runtime::~Runtime() = default;

// The shared pointer is the first member and so is destroyed last: the isolate outlives the scopes
// even when the script gave up its environment.
Runtime::Entry::Entry(Runtime& entered)
    : runtime(entered.shared_from_this()),
      isolateScope(entered.isolate),
      handleScope(entered.isolate),
      contextScope(entered.context.Get(entered.isolate)) {
    ++entered.depth;
}

Runtime::Entry::~Entry() {
    // `depth` is still 1 during the jobs, so an Enter inside them counts as nested and starts no
    // second run.
    if (runtime->depth == 1) runtime->RunPromiseJobs();
    --runtime->depth;
}

void Runtime::RunPromiseJobs() {
    // A listener that answers each unhandled rejection with another must not hold up the frame.
    constexpr int mostRounds = 8;
    for (int round = 0; round < mostRounds && !closed; ++round) {
        if (isolate->IsExecutionTerminating()) isolate->CancelTerminateExecution();
        isolate->PerformMicrotaskCheckpoint();
        if (rejections.IsEmpty()) return;
        // Rejections that the listeners cause are left for the next round.
        for (const auto& rejected : rejections.TakeAll()) {
            const auto promise = rejected.promise.Get(isolate);
            const auto place = errors.SetPlaceOfThrow(
                rejected.place.empty() ? modules.PlaceOfRejection(promise) : rejected.place);
            Guarded([&] { Enter([&] { CallHook("onUnhandledRejection", {promise->Result(), promise}); }); });
        }
    }
}

Local Runtime::Call(v8::Local<v8::Function> function, std::span<Local> arguments) {
    return Checked(function->Call(isolate->GetCurrentContext(), v8::Undefined(isolate),
                                  static_cast<int>(arguments.size()), arguments.data()));
}

Local Runtime::CallHook(std::string_view name, std::initializer_list<Local> arguments) {
    const Local hook = GetProperty(isolate, GetHost(), name);
    if (!hook->IsFunction()) return v8::Undefined(isolate);
    std::vector<Local> values(arguments);
    return Call(hook.As<v8::Function>(), values);
}

v8::Local<v8::Object> Runtime::GetHost() {
    if (host.IsEmpty()) host.Reset(isolate, ToScript(*this, Make<Host>(*this).Get()).As<v8::Object>());
    return host.Get(isolate);
}

// V8 does not tell, but it refuses to make a view of a detached buffer.
bool Runtime::IsDetached(v8::Local<v8::ArrayBuffer> buffer) {
    const v8::TryCatch refusal(isolate);
    Local argument = buffer;
    return viewConstructor.Get(isolate)->NewInstance(isolate->GetCurrentContext(), 1, &argument).IsEmpty();
}

void Runtime::AnnounceTypes() {
    const size_t count = types.NamedClasses().size() + types.Enumerations().size();
    // Going from 5 types to 7 calls the hook once; a second call at 7 returns here.
    if (std::exchange(announcedTypes, count) == count || host.IsEmpty()) return;
    Enter([&] { CallHook("onOffer"); });
}

void Runtime::OpenDebugger(int32_t port) {
    Enter([&] { debugger = Debugger::Open(isolate->GetCurrentContext(), port); });
}

void Runtime::Tick() {
    instances.ReleaseCollected();
    uint32_t dueTimers = 0;
    Guarded([&] {
        Enter([&] {
            // A Tick made from inside a script skips tasks and debugger.
            if (depth == 1) {
                isolate.RunPendingTasks();
                if (debugger) debugger->Serve();
            }
            const Local due = CallHook("onTick");
            if (due->IsUint32()) dueTimers = due.As<v8::Uint32>()->Value();
        });
    });
    // Each timer has its own Enter, so one that throws does not stop the rest.
    for (; dueTimers > 0 && !closed; --dueTimers) Guarded([&] { Enter([&] { CallHook("onTimer"); }); });
}

void Runtime::UseIdleTime(double seconds) {
    Enter([&] { isolate.UseIdleTime(seconds); });
}

void Runtime::Collect(void (*collect)(v8::Isolate&)) {
    Enter([&] {
        collect(*static_cast<v8::Isolate*>(isolate));
        instances.ReleaseCollected();
    });
}

void Runtime::Close() {
    // Runs before `closed` is set, so promise jobs started by the hook can still run.
    Guarded([&] { Enter([&] { CallHook("onDispose"); }); });
    closed = true;
    delegates.DetachAll();
    if (debugger) debugger->Close();
}

}  // namespace veltrane::script
