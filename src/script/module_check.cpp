#include "script/module_check.h"

#include <deque>
#include <map>
#include <unordered_map>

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

class Check {
public:
    explicit Check(ModuleLoader& loader) : loader(loader) { isolate->SetData(0, this); }

    std::optional<ModuleFault> Run(std::span<const std::string> names) {
        const v8::Isolate::Scope isolateScope(isolate);
        const v8::HandleScope handleScope(isolate);
        const auto context = v8::Context::New(isolate);
        const v8::Context::Scope contextScope(context);
        try {
            std::vector<std::string> roots;
            for (const std::string& name : names) roots.push_back(Add(name, "", {}, 0));
            while (!waiting.empty()) {
                LoadImports(*waiting.front());
                waiting.pop_front();
            }
            for (const std::string& path : roots) Link(modules.at(path));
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
        if (modules.contains(source->path)) return source->path;

        const v8::TryCatch caught(isolate);
        try {
            const auto module = script::CompileModule(isolate, *source);
            Compiled& compiled = modules[source->path] = {source->name, source->path, {isolate, module}};
            byHash.emplace(module->GetIdentityHash(), &compiled);
            waiting.push_back(&compiled);
        } catch (const ScriptThrew&) {
            throw Faulted(caught, source->path);
        }
        return source->path;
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
        if (module->InstantiateModule(isolate->GetCurrentContext(), &OnImport).IsNothing())
            throw Faulted(caught, compiled.path);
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

    Found Faulted(const v8::TryCatch& caught, const std::string& path) const {
        const auto context = isolate->GetCurrentContext();
        ModuleFault fault{path, 0,
                          caught.HasCaught() ? TextOf(isolate, caught.Exception()) : "cannot be loaded"};
        if (const auto message = caught.Message(); !message.IsEmpty()) {
            fault.module = TextOf(isolate, message->GetScriptResourceName());
            fault.line = message->GetLineNumber(context).FromMaybe(0);
        }
        return {fault};
    }

    ModuleLoader& loader;
    script::Isolate isolate;
    std::map<std::string, Compiled> modules;  // by path
    std::unordered_multimap<int, const Compiled*> byHash;
    std::deque<Compiled*> waiting;  // compiled, but their imports not yet looked at
};

}  // namespace

std::optional<ModuleFault> CheckModules(ModuleLoader& loader, std::span<const std::string> names) {
    return Check(loader).Run(names);
}

}  // namespace veltrane
