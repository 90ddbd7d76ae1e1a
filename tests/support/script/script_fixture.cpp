#include "support/script/script_fixture.h"

#include "reflect/class.h"
#include "script/script_error.h"
#include "script/startup_modules.h"

namespace veltrane::test {

bool MemoryLoader::FileExists(const std::string& filepath) { return modules.contains(filepath); }

std::optional<std::string> MemoryLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
    debugpath = filepath;
    return FileExists(filepath) ? std::optional(modules.at(filepath)) : std::nullopt;
}

namespace {

// Where values change hands between a test and its scripts.
struct Mailbox {
    static inline std::string text;
    static inline Handle<Object> object;

    static void Describe(Class<Mailbox>& type) {
        type.Field<&text>("text");
        type.Field<&object>("object");
    }
};

}  // namespace

ScriptFixture::ScriptFixture(const std::function<void(ScriptEnvironment&)>& registerClasses,
                             int32_t debugPort) {
    for (const StartupModule& module : StartupModules())
        AddModule(std::string(module.name), std::string(module.source));
    environment =
        Make<ScriptEnvironment>(std::make_unique<MemoryLoader>(modules), debugPort, registerClasses);
    environment->RegisterLazily(ClassOf<Mailbox>());
}

void ScriptFixture::OfferEverything(ScriptEnvironment& environment) {
    for (const ClassInfo* type : ClassRegistry::Classes()) environment.RegisterLazily(*type);
    for (const EnumInfo* type : ClassRegistry::Enumerations()) environment.RegisterLazily(*type);
}

void ScriptFixture::Run(const std::string& source) {
    const std::string name = "run" + std::to_string(++runs) + ".js";
    AddModule(name, source);
    environment->ExecuteModule(name);
}

std::string ScriptFixture::Evaluate(const std::string& expression) {
    Run("Native.test.Mailbox.text = String((" + expression + "));");
    return std::exchange(Mailbox::text, "");
}

std::string ScriptFixture::ErrorOf(const std::string& source) {
    try {
        Run(source);
        return "";
    } catch (const ScriptError& error) {
        return error.what();
    }
}

void ScriptFixture::SetGlobal(const std::string& name, Object* object) {
    Mailbox::object = object;
    Run("globalThis." + name + " = Native.test.Mailbox.object;");
}

}  // namespace veltrane::test
