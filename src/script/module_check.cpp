#include "script/module_check.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>

#include "base/text.h"
#include "script/module_source.h"
#include "script/runtime/isolate.h"
#include "script/runtime/module_compiler.h"

namespace veltrane {
namespace {

using script::Checked;
using script::NewText;
using script::ScriptThrew;
using script::TextOf;

// Leaves the walk at the first fault.
struct Found {
    ModuleFault fault;
};

// What V8 throws when its stack runs out, as it does on code or imports that nest too deeply.
constexpr std::string_view stackOverflow = "RangeError: Maximum call stack size exceeded";

class Check {
public:
    Check(ModuleLoader& loader, const std::function<void(const ModuleImport&)>& onImport)
        : loader(loader), onImport(onImport) {
        isolate->SetData(0, this);
    }

    std::optional<ModuleFault> Run(std::span<const ScriptToCheck> scripts) {
        const v8::Isolate::Scope isolateScope(isolate);
        const v8::HandleScope handleScope(isolate);
        const auto context = v8::Context::New(isolate);
        const v8::Context::Scope contextScope(context);
        try {
            std::vector<std::string> roots;
            for (const ScriptToCheck& script : scripts) {
                if (script.kind == ScriptKind::Module) roots.push_back(Add(script.name, "", {}, 0));
            }
            while (!waiting.empty()) {
                LoadImports(*waiting.front());
                waiting.pop_front();
            }
            // Before the links, so that a `.cjs` that is no CommonJS is named as such, not by the names that
            // an import of it misses.
            for (const ModuleSource& source : importedCommonJs) CompileCommonJs(source);
            for (const std::string& path : roots) Link(modules.at(path));
            for (const ScriptToCheck& script : scripts) {
                if (script.kind == ScriptKind::CommonJs) CompileCommonJs(Read(script.name));
                if (script.kind == ScriptKind::Json) ParseJson(Read(script.name));
            }
        } catch (const Found& found) {
            return found.fault;
        }
        return std::nullopt;
    }

private:
    struct Compiled {
        std::string name;
        std::string path;
        v8::Global<v8::Module> module;
        std::map<std::string, std::string> imports;  // the path that each specifier leads to
    };

    // An imported CommonJS file is never evaluated here.
    static v8::MaybeLocal<v8::Value> NotRun(v8::Local<v8::Context>, v8::Local<v8::Module>) { return {}; }

    // Gives the path of the module that `specifier` leads to from `referrer`, which imports it on `line`.
    std::string Add(const std::string& specifier, const std::string& referrer,
                    const std::string& referrerPath, int line) {
        const auto fault = [&](std::string message) {
            return Found{{referrerPath.empty() ? specifier : referrerPath, line, std::move(message)}};
        };
        if (!ResolveModuleName(specifier, referrer))
            throw fault("the module \"" + specifier + "\" lies outside the scripts");
        std::optional<ModuleSource> source = FindModule(loader, specifier, referrer);
        if (!source) throw fault("cannot find the module \"" + specifier + '"');
        if (onImport && !referrerPath.empty()) onImport({referrerPath, line, specifier, source->path});
        if (modules.contains(source->path)) return source->path;

        if (!referrerPath.empty() && RunsAsCommonJs(source->name)) {
            const auto module =
                script::CommonJsModule(isolate, *source, CommonJsExportNames(loader, *source), &NotRun);
            Compiled& compiled = modules[source->path] = {source->name, source->path, {isolate, module}};
            byHash.emplace(module->GetIdentityHash(), &compiled);
            // Compiled as `require` compiles it once every module is found.
            importedCommonJs.push_back(std::move(*source));
            return compiled.path;
        }
        const v8::TryCatch caught(isolate);
        try {
            const auto module = script::CompileModule(isolate, *source);
            Compiled& compiled = modules[source->path] = {source->name, source->path, {isolate, module}};
            byHash.emplace(module->GetIdentityHash(), &compiled);
            byScript.emplace(module->ScriptId(), &compiled);
            waiting.push_back(&compiled);
        } catch (const ScriptThrew&) {
            throw Faulted(caught, source->path, "its code");
        }
        // A JSON module compiles whatever its text, and parses it only when it runs.
        if (source->path.ends_with(".json")) ParseJson(*source);
        return source->path;
    }

    ModuleSource Read(const std::string& name) {
        std::optional<ModuleSource> source = FindModule(loader, name, "");
        if (!source) throw Found{{name, 0, "cannot find the module \"" + name + '"'}};
        return std::move(*source);
    }

    // As the bridge's `require` compiles a file.
    void CompileCommonJs(const ModuleSource& source) const {
        std::optional<ModuleFault> fault = script::CompileCommonJs(isolate, source);
        if (!fault) return;
        if (fault->message == stackOverflow) fault->message = Overflowed("its code");
        throw Found{std::move(*fault)};
    }

    void ParseJson(const ModuleSource& source) const {
        std::optional<ModuleFault> fault = script::ParseJson(isolate, source);
        if (!fault) return;
        if (fault->message == stackOverflow) fault->message = Overflowed("the document");
        throw Found{std::move(*fault)};
    }

    void LoadImports(Compiled& compiled) {
        const auto context = isolate->GetCurrentContext();
        const auto module = compiled.module.Get(isolate);
        const auto requests = module->GetModuleRequests();
        for (int i = 0; i < requests->Length(); ++i) {
            const auto request = requests->Get(context, i).As<v8::ModuleRequest>();
            const std::string specifier = TextOf(isolate, request->GetSpecifier());
            const int line = module->SourceOffsetToLocation(request->GetSourceOffset()).GetLineNumber() + 1;
            compiled.imports[specifier] = Add(specifier, compiled.name, compiled.path, line);
        }
    }

    void Link(const Compiled& compiled) {
        const v8::TryCatch caught(isolate);
        const auto module = compiled.module.Get(isolate);
        if (module->InstantiateModule(isolate->GetCurrentContext(), &OnImport).IsNothing()) {
            script::ExplainMissingExport(isolate, caught.Exception(), caught.Message(), loader,
                                         [&](int scriptId) -> std::optional<std::string> {
                                             const auto found = byScript.find(scriptId);
                                             if (found == byScript.end()) return std::nullopt;
                                             return found->second->name;
                                         });
            throw Faulted(caught, compiled.path, "its chain of imports");
        }
    }

    static v8::MaybeLocal<v8::Module> OnImport(v8::Local<v8::Context> context,
                                               v8::Local<v8::String> specifier, v8::Local<v8::FixedArray>,
                                               v8::Local<v8::Module> referrer) {
        v8::Isolate* isolate = context->GetIsolate();
        const Check& check = *static_cast<Check*>(isolate->GetData(0));
        auto entry = check.byHash.equal_range(referrer->GetIdentityHash()).first;
        while (entry->second->module != referrer) ++entry;
        // Every import was found while the modules were walked.
        const std::string& path = entry->second->imports.at(TextOf(isolate, specifier));
        return check.modules.at(path).module.Get(isolate);
    }

    // `path` is where the check stood, and `what` what of it nests too deeply when the engine's stack runs
    // out.
    Found Faulted(const v8::TryCatch& caught, const std::string& path, std::string_view what) const {
        const auto context = isolate->GetCurrentContext();
        ModuleFault fault{path, 0,
                          caught.HasCaught() ? TextOf(isolate, caught.Exception()) : "cannot be loaded"};
        if (const auto message = caught.Message(); !message.IsEmpty()) {
            // A link fails in a module that the check compiled, and the file is named by its place in the
            // scripts, whatever it calls itself. An overflow of the stack may have no script to blame.
            if (const auto found = byScript.find(message->GetScriptOrigin().ScriptId());
                found != byScript.end())
                fault.module = found->second->path;
            fault.line = message->GetLineNumber(context).FromMaybe(0);
        }
        if (fault.message == stackOverflow) fault.message = Overflowed(what);
        return {fault};
    }

    static std::string Overflowed(std::string_view what) {
        return fmt::format("{}: {} nests deeper than the client's engine can compile", stackOverflow, what);
    }

    ModuleLoader& loader;
    const std::function<void(const ModuleImport&)>& onImport;
    script::Isolate isolate;
    std::map<std::string, Compiled> modules;  // by path
    std::unordered_multimap<int, const Compiled*> byHash;
    // The modules compiled from their text, by the id of their script.
    std::unordered_map<int, const Compiled*> byScript;
    std::vector<ModuleSource> importedCommonJs;
    std::deque<Compiled*> waiting;  // compiled, but their imports not yet looked at
};

}  // namespace

std::optional<ModuleFault> CheckModules(ModuleLoader& loader, std::span<const ScriptToCheck> scripts,
                                        const std::function<void(const ModuleImport&)>& onImport) {
    return Check(loader, onImport).Run(scripts);
}

std::optional<ModuleFault> CheckModules(ModuleLoader& loader, std::span<const std::string> names) {
    std::vector<ScriptToCheck> scripts;
    for (const std::string& name : names) scripts.push_back({name});
    return CheckModules(loader, scripts);
}

}  // namespace veltrane
