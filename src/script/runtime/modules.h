#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/module_loader.h"
#include "script/module_source.h"
#include "script/runtime/values.h"

namespace veltrane::script {

class Runtime;

// Finds, compiles and runs the ES modules of an environment.
class Modules {
public:
    Modules(Runtime& runtime, std::unique_ptr<ModuleLoader> loader);

    void Execute(const std::string& specifier);

    // Where a rejection that no script handles began, when it is the failure of a module that was run or
    // imported dynamically: "    at path\n", or empty.
    std::string PlaceOfRejection(v8::Local<v8::Promise> promise);

    // Throws when there is no such module.
    ModuleSource Read(const std::string& specifier, const std::string& referrer);
    // The same for `require`, whose failure says where it looked, and where the global `require`, which
    // counts from the root of the scripts, misses a file that the calling module's own would find.
    ModuleSource ReadRequired(const std::string& specifier, const std::string& referrer);

private:
    struct Compiled {
        std::string name;
        std::string path;
        v8::Global<v8::Module> module;
        int scriptId = -1;                     // of a module compiled from its text
        std::vector<std::string> exportNames;  // of an imported CommonJS file, besides "default"
    };

    // The entry module too is CommonJS when its name says so.
    v8::Local<v8::Module> Load(const std::string& specifier, const std::string& referrer);
    v8::Local<v8::Promise> Evaluate(v8::Local<v8::Module> module);
    const Compiled& Find(v8::Local<v8::Module> module) const;
    const Compiled& FindWhereFailed(v8::Local<v8::Module> module) const;
    // The same, on through the dynamic imports whose failure the module took up: the path.
    std::string WhereFailed(v8::Local<v8::Module> module) const;
    struct Failure;
    // The latest failure of a dynamic import with that value, or none.
    const Failure* FindDynamicFailure(Local value) const;
    // The innermost module on the stack that is the game's, not the bridge's.
    const Compiled* FindCaller() const;
    // The name of the file that `require` read whose code is running, or empty.
    std::string RequiredCaller() const;

    // What V8 calls.
    static v8::MaybeLocal<v8::Module> OnImport(v8::Local<v8::Context> context,
                                               v8::Local<v8::String> specifier, v8::Local<v8::FixedArray>,
                                               v8::Local<v8::Module> referrer);
    static v8::MaybeLocal<v8::Promise> OnDynamicImport(v8::Local<v8::Context> context, v8::Local<v8::Data>,
                                                       Local referrerPath, v8::Local<v8::String> specifier,
                                                       v8::Local<v8::FixedArray>);
    static void FinishDynamicImport(const CallInfo& info);
    static void FailDynamicImport(const CallInfo& info);
    static v8::MaybeLocal<v8::Value> RunCommonJs(v8::Local<v8::Context> context,
                                                 v8::Local<v8::Module> module);
    static void OnImportMeta(v8::Local<v8::Context> context, v8::Local<v8::Module> module,
                             v8::Local<v8::Object> meta);

    Runtime& runtime;
    std::unique_ptr<ModuleLoader> loader;
    std::unordered_map<std::string, Compiled> byPath;
    std::unordered_map<std::string, const Compiled*> byName;
    std::unordered_multimap<int, const Compiled*> byHash;
    std::unordered_map<std::string, std::string> requiredNames;  // of what `require` read, by path

    // The latest failures of modules that were imported dynamically.
    struct Failure {
        v8::Global<v8::Value> value;
        std::string path;  // of the module where it began
    };
    std::deque<Failure> dynamicFailures;
    // The modules that were run, and their outcome, while they await something.
    std::vector<std::pair<v8::Global<v8::Module>, v8::Global<v8::Promise>>> awaiting;
};

}  // namespace veltrane::script
