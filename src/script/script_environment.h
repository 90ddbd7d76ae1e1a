#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "reflect/class_info.h"
#include "script/module_loader.h"

namespace veltrane {

namespace script {
class Runtime;
}

// One JavaScript world with its modules, its timers and its view of the native classes. Main thread only.
// What a script throws reaches the native caller as a ScriptError.
class ScriptEnvironment final : public Object {
public:
    static void Describe(Class<ScriptEnvironment>& type);

    static constexpr int32_t noDebugger = -1;
    static constexpr int32_t backendNumber = 0;
    static constexpr const char* backendName = "V8";

    // Calls `registerClasses`, opens the debugger and runs the start-up modules, which `loader` must have.
    ScriptEnvironment(std::unique_ptr<ModuleLoader> loader, int32_t debugPort,
                      const std::function<void(ScriptEnvironment&)>& registerClasses);
    ~ScriptEnvironment() override;

    // Gives the type its name below `Native`. Its binding is built when a script first touches it.
    void RegisterLazily(const ClassInfo& type);
    void RegisterLazily(const EnumInfo& type);
    // For a class that no script has touched yet: the number of arguments alone chooses its constructor, and
    // they are converted as for a member with one overload.
    void ChooseConstructorByCount(const ClassInfo& type);
    // Lets scripts meet the types that a callback of this signature brings. The signatures in the members
    // of registered classes need no declaration.
    void DeclareCallback(const Signature& signature);

    // Runs a module and its imports, each at most once.
    void ExecuteModule(const std::string& specifier);

    // From here on, everything does nothing once the environment is disposed of.

    // Serves the debugger, fires due timers and releases what collected script objects held.
    void Tick();
    // The deadline is in seconds of the engine's real time.
    void IdleNotificationDeadline(double deadline);
    void LowMemoryNotification();
    void RequestMinorGarbageCollectionForTesting();
    void RequestFullGarbageCollectionForTesting();

    // Delegates do nothing from now on. A script that is running goes on to its end, and only then are the
    // objects that scripts hold released.
    void Dispose();

private:
    std::shared_ptr<script::Runtime> Running() const;

    std::shared_ptr<script::Runtime> runtime;
};

}  // namespace veltrane
