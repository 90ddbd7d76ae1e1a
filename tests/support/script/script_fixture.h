#pragma once

#include <functional>
#include <map>
#include <string>

#include "script/script_environment.h"

namespace veltrane::test {

// Modules by name, each its own debug path.
class MemoryLoader final : public ModuleLoader {
public:
    explicit MemoryLoader(const std::map<std::string, std::string>& modules) : modules(modules) {}

    bool FileExists(const std::string& filepath) override;
    std::optional<std::string> ReadFile(const std::string& filepath, std::string& debugpath) override;

private:
    const std::map<std::string, std::string>& modules;
};

// A script environment over modules in memory. By default it offers every described class of the program.
// Frames do not tick it; call Tick for timers.
class ScriptFixture {
public:
    explicit ScriptFixture(const std::function<void(ScriptEnvironment&)>& registerClasses = &OfferEverything,
                           int32_t debugPort = ScriptEnvironment::noDebugger);

    static void OfferEverything(ScriptEnvironment& environment);

    // Runs the source as a module of its own, so only what it puts on `globalThis` is there for the next.
    // Throws what it throws as a ScriptError.
    void Run(const std::string& source);
    // The value of an expression as `String` gives it.
    std::string Evaluate(const std::string& expression);
    // The message of what the source throws; empty when it runs through.
    std::string ErrorOf(const std::string& source);
    // Makes a native object a global of the scripts.
    void SetGlobal(const std::string& name, Object* object);

    void AddModule(const std::string& name, std::string source) { modules[name] = std::move(source); }
    void Tick() { environment->Tick(); }
    ScriptEnvironment& GetEnvironment() const { return *environment; }

private:
    std::map<std::string, std::string> modules;
    Ref<ScriptEnvironment> environment;
    int runs = 0;
};

}  // namespace veltrane::test
