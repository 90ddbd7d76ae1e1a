#pragma once

#include <initializer_list>
#include <memory>
#include <span>

#include "script/offered_types.h"
#include "script/runtime/class_bindings.h"
#include "script/runtime/delegates.h"
#include "script/runtime/errors.h"
#include "script/runtime/instances.h"
#include "script/runtime/isolate.h"
#include "script/runtime/modules.h"
#include "script/script_error.h"

namespace veltrane::script {

class Debugger;

// The working parts of one ScriptEnvironment. Each call into scripts shares their ownership, which is why a
// script can dispose of its own environment.
class Runtime : public std::enable_shared_from_this<Runtime> {
public:
    explicit Runtime(std::unique_ptr<ModuleLoader> loader);
    ~Runtime();

    static Runtime& Of(v8::Isolate* isolate) { return *static_cast<Runtime*>(isolate->GetData(0)); }

    // The way from native code into scripts: runs `work` inside V8's scopes and throws what a script throws
    // as a ScriptError. The outermost call ends with the promise jobs.
    template <class Work>
    void Enter(Work&& work) {
        const Entry entry(*this);
        v8::TryCatch caught(isolate);
        try {
            work();
        } catch (const ScriptThrew&) {
            errors.ThrowIntoNative(caught);
        } catch (const BadValue& bad) {
            throw ScriptError("TypeError", "invalid result of a script function: " + bad.reason, "");
        }
    }

    // These four only work inside Enter.
    Local Call(v8::Local<v8::Function> function, std::span<Local> arguments);
    // Gives undefined when the start-up modules have not set the hook.
    Local CallHook(std::string_view name, std::initializer_list<Local> arguments = {});
    v8::Local<v8::Object> GetHost();
    bool IsDetached(v8::Local<v8::ArrayBuffer> buffer);

    // After `types` has grown.
    void AnnounceTypes();
    void OpenDebugger(int32_t port);
    void Tick();
    void UseIdleTime(double seconds);
    void Collect(void (*collect)(v8::Isolate& isolate));
    void Close();
    bool IsClosed() const { return closed; }

    // The isolate comes first because all else holds handles into it.
    Isolate isolate;
    OfferedTypes types;
    Errors errors{isolate};
    Rejections rejections;
    ClassBindings classes{*this};
    Instances instances{isolate};
    Delegates delegates{*this};
    Modules modules;

private:
    class Entry {
    public:
        explicit Entry(Runtime& runtime);
        ~Entry();

    private:
        std::shared_ptr<Runtime> runtime;
        v8::Isolate::Scope isolateScope;
        v8::HandleScope handleScope;
        v8::Context::Scope contextScope;
    };

    void RunPromiseJobs();

    v8::Global<v8::Context> context;
    v8::Global<v8::Object> host;
    v8::Global<v8::Function> viewConstructor;
    std::unique_ptr<Debugger> debugger;
    size_t announcedTypes = 0;
    int depth = 0;
    bool closed = false;
};

}  // namespace veltrane::script
