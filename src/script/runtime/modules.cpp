/*
 * Loads, links and runs modules through V8, and keeps one compiled record for each source path.
 * Static imports come back from V8 through OnImport to Load. Dynamic ones pass through
 * OnDynamicImport and a promise job to FinishDynamicImport, which uses the same Load and Evaluate.
 * byPath owns the records, and byName and byHash point into it, which holds because a rehash of an
 * unordered_map does not move its elements and nothing here erases one. Failures of dynamic
 * imports are kept by their value, so that a later report can name the module where they began.
 */
#include "script/runtime/modules.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

#include "script/runtime/module_compiler.h"
#include "script/runtime/runtime.h"
#include "script/startup_modules.h"

namespace veltrane::script {
namespace {

// `data` comes back to the callback as info.Data(), which is how a handler carries its state to a
// later promise job. With kThrow, a script cannot use the function with `new`.
v8::Local<v8::Function> NewHandler(v8::Local<v8::Context> context, v8::FunctionCallback callback,
                                   Local data) {
    return Checked(v8::Function::New(context, callback, data, 0, v8::ConstructorBehavior::kThrow));
}

// For V8's callbacks, which no native exception may leave. One that fails must leave its exception as thrown
// by the callback itself: one that a call of V8 inside it threw, such as a failed compile, would otherwise be
// taken for none, and V8 would end the process.
template <class Work>
auto Importing(v8::Local<v8::Context> context, Work work) -> decltype(work(std::declval<Runtime&>())) {
    Runtime& runtime = Runtime::Of(context->GetIsolate());
    v8::TryCatch caught(runtime.isolate);
    try {
        return work(runtime);
    } catch (...) {
        runtime.errors.ThrowIntoScript("import");
    }
    // Passes the exception on to V8 and any outer TryCatch; without it, `caught` would drop it on
    // leaving.
    if (caught.HasCaught()) caught.ReThrow();
    // An empty handle tells V8 that the callback failed. For work that returns nothing this is a
    // plain return.
    return decltype(work(runtime))();
}

}  // namespace

Modules::Modules(Runtime& runtime, std::unique_ptr<ModuleLoader> loader)
    : runtime(runtime), loader(std::move(loader)) {
    // The Runtime is still being constructed here: its isolate exists, its context does not. The
    // callbacks find the Runtime in slot 0 of the isolate, which its constructor fills next,
    // before a script can run.
    runtime.isolate->SetHostImportModuleDynamicallyCallback(&OnDynamicImport);
    runtime.isolate->SetHostInitializeImportMetaObjectCallback(&OnImportMeta);
}

void Modules::Execute(const std::string& specifier) {
    // Held outside the lambda, because Enter turns the exception into a native one only after the
    // lambda has unwound, and the place must last until then.
    std::shared_ptr<void> placeOfFailure;
    runtime.Enter([&] {
        // A module that is still awaiting something and fails later is an unhandled rejection.
        const auto module = Load(specifier, "");
        const auto outcome = Evaluate(module);
        // Entries that PlaceOfRejection has used have an empty promise and go, as do those that
        // were fulfilled. A rejected one that is not yet reported stays.
        std::erase_if(awaiting, [&](const auto& each) {
            return each.second.IsEmpty() ||
                   each.second.Get(runtime.isolate)->State() == v8::Promise::kFulfilled;
        });
        if (outcome->State() == v8::Promise::kPending)
            awaiting.emplace_back(v8::Global<v8::Module>(runtime.isolate, module),
                                  v8::Global<v8::Promise>(runtime.isolate, outcome));
        if (outcome->State() != v8::Promise::kRejected) return;
        // The throw below reports this failure. Left among the rejections, it would also reach
        // onUnhandledRejection when the outermost Enter runs the promise jobs.
        runtime.rejections.Forget(outcome);
        // The value may have no place of its own, and this throw has none.
        placeOfFailure = runtime.errors.SetPlaceOfThrow(StackLine(WhereFailed(module)));
        runtime.isolate->ThrowException(outcome->Result());
        throw ScriptThrew{};
    });
}

ModuleSource Modules::Read(const std::string& specifier, const std::string& referrer) {
    std::optional<ModuleSource> source = FindModule(*loader, specifier, referrer);
    if (!source) {
        // With "./b.js" and the referrer "main.js" the message is: cannot find the module
        // "./b.js", imported by "main.js".
        const std::string origin = referrer.empty() ? "" : ", imported by \"" + referrer + '"';
        runtime.isolate->ThrowError(
            NewText(runtime.isolate, "cannot find the module \"" + specifier + '"' + origin));
        // V8 holds the error itself; ScriptThrew only unwinds the native frames as far as the
        // nearest Enter or Importing.
        throw ScriptThrew{};
    }
    return std::move(*source);
}

ModuleSource Modules::ReadRequired(const std::string& specifier, const std::string& referrer) {
    if (std::optional<ModuleSource> source = FindModule(*loader, specifier, referrer)) {
        // Lets RequiredCaller turn the path of a running script back into the name from which its
        // imports are resolved.
        requiredNames[source->path] = source->name;
        return std::move(*source);
    }
    std::string text = "cannot find the module \"" + specifier + "\": ";
    if (const std::optional<std::string> name = ResolveModuleName(specifier, referrer); !name) {
        text += "it leads out of the scripts";
    } else {
        text += "require looked for " + *name;
        if (referrer.empty()) {
            text += ", counting from the root of the scripts";
            // Without a referrer, the stack is the only way to learn who called. The specifier is
            // looked up once more as if from that module, and the hint is added only when this
            // finds a file.
            const Compiled* caller = FindCaller();
            if (const auto there = caller ? FindModule(*loader, specifier, caller->name) : std::nullopt)
                text += "; " + there->name + " is there, and import.meta.require counts from " + caller->name;
        }
    }
    runtime.isolate->ThrowError(NewText(runtime.isolate, text));
    throw ScriptThrew{};
}

// Looks up the resolved name first and the source path second. When two names lead to one path,
// both are read but the second finds the record of the first, so they share one module and its
// state. A read or compile that throws leaves no entry behind, and the next request tries again.
v8::Local<v8::Module> Modules::Load(const std::string& specifier, const std::string& referrer) {
    const std::string name = ResolveModuleName(specifier, referrer).value_or("");
    if (!byName.contains(name)) {
        const ModuleSource source = Read(specifier, referrer);
        if (!byPath.contains(source.path)) {
            const bool commonJs = RunsAsCommonJs(source.name);
            std::vector<std::string> names;
            // V8 needs the export names when a synthetic module is made, before the file has run,
            // so they are gathered ahead of its evaluation.
            if (commonJs) names = CommonJsExportNames(*loader, source);
            const auto module = commonJs ? CommonJsModule(runtime.isolate, source, names, &RunCommonJs)
                                         : CompileModule(runtime.isolate, source);
            Compiled& compiled = byPath[source.path] = {source.name, source.path, {runtime.isolate, module}};
            if (commonJs) {
                compiled.exportNames = std::move(names);
            } else {
                // Only a module compiled from text has a script id; a CommonJS record keeps -1.
                compiled.scriptId = module->ScriptId();
            }
            const auto own = StartupModules();
            if (std::ranges::find(own, source.name, &StartupModule::name) != own.end())
                runtime.errors.AddOwnModule(source.path);
            // Identity hashes can collide, hence the multimap. This runs only for a new path, so a
            // record is entered once.
            byHash.emplace(module->GetIdentityHash(), &byPath[source.path]);
        }
        byName[name] = &byPath[source.path];
    }
    return byName[name]->module.Get(runtime.isolate);
}

// Gives a promise for the outcome, even when the code fails as it runs. A failed link and a
// terminated execution leave as ScriptThrew instead.
v8::Local<v8::Promise> Modules::Evaluate(v8::Local<v8::Module> module) {
    const auto context = runtime.isolate->GetCurrentContext();
    // Met when a module, while it runs, leads native code to run that same module again. Dynamic
    // imports avoid it by waiting for a promise job.
    if (module->GetStatus() == v8::Module::kEvaluating) throw Error("the module is running already");
    if (module->GetStatus() == v8::Module::kUninstantiated) {
        v8::TryCatch caught(runtime.isolate);
        // V8 calls OnImport for the imports of the whole graph during this call: when main imports
        // a, and a imports b, both are loaded before any of the three runs.
        if (module->InstantiateModule(context, &OnImport).IsNothing()) {
            if (caught.HasCaught() && caught.CanContinue()) {
                ExplainMissingExport(runtime.isolate, caught.Exception(), caught.Message(), *loader,
                                     [&](int scriptId) -> std::optional<std::string> {
                                         // A walk over the records is enough, since it is needed
                                         // only to explain a link that failed.
                                         for (const auto& [path, compiled] : byPath) {
                                             if (compiled.scriptId == scriptId) return compiled.name;
                                         }
                                         return std::nullopt;
                                     });
            }
            if (caught.HasCaught()) caught.ReThrow();
            throw ScriptThrew{};
        }
    }
    // A CommonJS file runs at once, and throws where a module would reject.
    v8::TryCatch caught(runtime.isolate);
    v8::Local<v8::Value> outcome;
    if (module->Evaluate(context).ToLocal(&outcome)) return outcome.As<v8::Promise>();
    // A terminated execution has no exception that a promise could carry, so it is passed on as a
    // throw.
    if (!caught.HasCaught() || !caught.CanContinue()) {
        if (caught.HasCaught()) caught.ReThrow();
        throw ScriptThrew{};
    }
    // Turns the throw of a CommonJS file into a rejected promise, so that Execute and
    // FinishDynamicImport deal with one kind of outcome.
    const auto failed = Checked(v8::Promise::Resolver::New(context));
    Checked(failed->Reject(context, caught.Exception()));
    return failed->GetPromise();
}

// Every module that imports a failed one fails with it; the failure began in one that imports none.
const Modules::Compiled& Modules::FindWhereFailed(v8::Local<v8::Module> module) const {
    const auto context = runtime.isolate->GetCurrentContext();
    // Follows failed imports down until a module has none. When main imports a and b, and b threw,
    // the walk passes over a, goes to b and gives b. `seen` keeps modules that import each other
    // from being visited for ever.
    std::vector<const Compiled*> waiting{&Find(module)};
    std::unordered_set<const Compiled*> seen(waiting.begin(), waiting.end());
    while (!waiting.empty()) {
        const Compiled& failed = *waiting.back();
        waiting.pop_back();
        const auto requests = failed.module.Get(runtime.isolate)->GetModuleRequests();
        bool importsAFailedOne = false;
        for (int index = 0; index < requests->Length(); ++index) {
            const auto request = requests->Get(context, index).As<v8::ModuleRequest>();
            const auto name =
                ResolveModuleName(TextOf(runtime.isolate, request->GetSpecifier()), failed.name);
            // The same key that Load files a module under, so the record is found without reading
            // anything. An import that was never loaded is skipped.
            const auto imported = byName.find(name.value_or(""));
            if (imported == byName.end()) continue;
            if (imported->second->module.Get(runtime.isolate)->GetStatus() != v8::Module::kErrored) continue;
            importsAFailedOne = true;
            if (seen.insert(imported->second).second) waiting.push_back(imported->second);
        }
        if (!importsAFailedOne) return failed;
    }
    // Reached when the failed modules import each other in a circle, so that none is without a
    // failed import; the module asked about then stands for the place.
    return Find(module);
}

const Modules::Compiled* Modules::FindCaller() const {
    constexpr int deepest = 16;
    const auto stack = v8::StackTrace::CurrentStackTrace(runtime.isolate, deepest);
    const auto own = StartupModules();
    // Goes from the innermost frame outwards, past scripts without a name, scripts that are not in
    // byPath and the start-up modules. A caller deeper than 16 frames is not found.
    for (int index = 0; index < stack->GetFrameCount(); ++index) {
        // The script's own name, whatever it calls itself.
        const auto script = stack->GetFrame(runtime.isolate, index)->GetScriptName();
        if (script.IsEmpty()) continue;
        const auto found = byPath.find(TextOf(runtime.isolate, script));
        if (found == byPath.end() ||
            std::ranges::find(own, found->second.name, &StartupModule::name) != own.end())
            continue;
        return &found->second;
    }
    return nullptr;
}

std::string Modules::RequiredCaller() const {
    // One frame is enough, as the question is whose code is running now. The source URL counts
    // here, unlike in FindCaller, because required code is evaluated by the bridge.
    const auto stack = v8::StackTrace::CurrentStackTrace(runtime.isolate, 1);
    if (stack->GetFrameCount() == 0) return "";
    const Local script = stack->GetFrame(runtime.isolate, 0)->GetScriptNameOrSourceURL();
    if (!script->IsString()) return "";
    const auto found = requiredNames.find(TextOf(runtime.isolate, script));
    return found == requiredNames.end() ? "" : found->second;
}

std::string Modules::WhereFailed(v8::Local<v8::Module> module) const {
    const Compiled& began = FindWhereFailed(module);
    const auto failed = began.module.Get(runtime.isolate);
    // V8 gives an exception only for a module in the state kErrored. When main awaits
    // import("./b.js") and b throws 7, main fails with 7 but imports no failed module; the
    // recorded failure with the value 7 then leads on to b.
    const Failure* dynamic =
        failed->GetStatus() == v8::Module::kErrored ? FindDynamicFailure(failed->GetException()) : nullptr;
    return dynamic ? dynamic->path : began.path;
}

const Modules::Failure* Modules::FindDynamicFailure(Local value) const {
    // Newest first, because the same plain value can have been thrown more than once. SameValue
    // compares objects by identity and finds NaN too.
    const auto found = std::ranges::find_if(
        dynamicFailures | std::views::reverse,
        [&](const Failure& failure) { return failure.value.Get(runtime.isolate)->SameValue(value); });
    return found == dynamicFailures.rend() ? nullptr : &*found;
}

// The promise must be settled, since V8 allows Result() on no other.
std::string Modules::PlaceOfRejection(v8::Local<v8::Promise> promise) {
    for (auto& [module, outcome] : awaiting) {
        if (outcome != promise) continue;
        // Marks the entry as reported; the next Execute removes it.
        outcome.Reset();
        return StackLine(WhereFailed(module.Get(runtime.isolate)));
    }
    // An import() that nobody awaited, or a promise of a function that awaited one.
    const Failure* dynamic = FindDynamicFailure(promise->Result());
    return dynamic ? StackLine(dynamic->path) : "";
}

const Modules::Compiled& Modules::Find(v8::Local<v8::Module> module) const {
    // The module must be one that Load has entered: the walk over equal hashes stops only at a
    // match.
    auto entry = byHash.equal_range(module->GetIdentityHash()).first;
    while (entry->second->module != module) ++entry;
    return *entry->second;
}

v8::MaybeLocal<v8::Module> Modules::OnImport(v8::Local<v8::Context> context, v8::Local<v8::String> specifier,
                                             v8::Local<v8::FixedArray>, v8::Local<v8::Module> referrer) {
    return Importing(context, [&](Runtime& runtime) {
        // A specifier is relative to the module that imports it, so the recorded name of the
        // referrer is the base. V8 links the returned module in the same pass.
        return runtime.modules.Load(TextOf(runtime.isolate, specifier), runtime.modules.Find(referrer).name);
    });
}

// The work waits for a promise job, by which time no module is in the middle of running.
v8::MaybeLocal<v8::Promise> Modules::OnDynamicImport(v8::Local<v8::Context> context, v8::Local<v8::Data>,
                                                     Local referrerPath, v8::Local<v8::String> specifier,
                                                     v8::Local<v8::FixedArray>) {
    return Importing(context, [&](Runtime& runtime) {
        const auto& byPath = runtime.modules.byPath;
        const auto referrer = byPath.find(TextOf(runtime.isolate, referrerPath));
        const auto start = Checked(v8::Promise::Resolver::New(context));
        // The specifier travels as the value of this promise and the referrer's name as the
        // handler's data, so the job needs no native state.
        Checked(start->Resolve(context, specifier));
        std::string name = referrer == byPath.end() ? "" : referrer->second.name;
        // V8 takes the bridge, which evaluates what `require` runs, for the importer of that code.
        const auto own = StartupModules();
        // Has to be asked now, while the importing code is still on the stack; in the promise job
        // that frame is gone.
        if (std::ranges::find(own, name, &StartupModule::name) != own.end())
            name = runtime.modules.RequiredCaller();
        const Local referrerName = NewText(runtime.isolate, name);
        // The promise that Then returns is what the script gets from import(), so whatever
        // FinishDynamicImport returns or throws settles it.
        return Checked(
            start->GetPromise()->Then(context, NewHandler(context, &FinishDynamicImport, referrerName)));
    });
}

void Modules::FinishDynamicImport(const CallInfo& info) {
    const auto context = info.GetIsolate()->GetCurrentContext();
    Importing(context, [&](Runtime& runtime) {
        const auto module =
            runtime.modules.Load(TextOf(runtime.isolate, info[0]), TextOf(runtime.isolate, info.Data()));
        const auto outcome = runtime.modules.Evaluate(module);
        // Ignores the value of the outcome and gives the namespace held as data. import() is thus
        // fulfilled only once the module has finished, including what it awaits at its top level.
        const auto giveData = [](const CallInfo& done) { done.GetReturnValue().Set(done.Data()); };
        const Local path = NewText(runtime.isolate, runtime.modules.Find(module).path);
        info.GetReturnValue().Set(
            Checked(outcome->Then(context, NewHandler(context, giveData, module->GetModuleNamespace()),
                                  NewHandler(context, &FailDynamicImport, path))));
    });
}

// A value that is no Error carries no place of its own: where the failure began is kept with the value, for
// a module or a promise that fails with the same value later, wherever the import() was made.
void Modules::FailDynamicImport(const CallInfo& info) {
    v8::Isolate* isolate = info.GetIsolate();
    Importing(isolate->GetCurrentContext(), [&](Runtime& runtime) {
        Modules& modules = runtime.modules;
        // Enough for the failures that are on their way at once; older ones have been reported.
        constexpr size_t kept = 16;
        if (const auto imported = modules.byPath.find(TextOf(isolate, info.Data()));
            imported != modules.byPath.end()) {
            // At 16 entries the oldest gives way to the new one.
            if (modules.dynamicFailures.size() == kept) modules.dynamicFailures.pop_front();
            // WhereFailed itself looks through earlier failures, so a chain keeps its first place:
            // when a imports b and b imports c dynamically, and c throws 7, the entry made for b
            // already names c.
            modules.dynamicFailures.push_back({v8::Global<v8::Value>(isolate, info[0]),
                                               modules.WhereFailed(imported->second.module.Get(isolate))});
        }
        // Throwing the value again keeps the import() rejected; a plain return would fulfil it.
        isolate->ThrowException(info[0]);
        throw ScriptThrew{};
    });
}

// Runs the file as `require` does, so that an import and a `require` of it share one `module.exports`.
v8::MaybeLocal<v8::Value> Modules::RunCommonJs(v8::Local<v8::Context> context, v8::Local<v8::Module> module) {
    return Importing(context, [&](Runtime& runtime) -> v8::MaybeLocal<v8::Value> {
        v8::Isolate* isolate = runtime.isolate;
        const Compiled& compiled = runtime.modules.Find(module);
        const Local exports = runtime.CallHook("onRequire", {NewText(isolate, compiled.name)});
        Checked(module->SetSyntheticModuleExport(isolate, NewName(isolate, "default"), exports));
        for (const std::string& name : compiled.exportNames) {
            // Values are copied once, after the file has run, so importers do not see later
            // changes to `module.exports`. When that is no object, such as 5, "default" is 5 and
            // the other names are undefined.
            const Local value = exports->IsObject() ? GetProperty(isolate, exports.As<v8::Object>(), name)
                                                    : Local(v8::Undefined(isolate));
            // V8 accepts only names declared when the module was made, which is why the record
            // keeps that list.
            Checked(module->SetSyntheticModuleExport(isolate, NewText(isolate, name), value));
        }
        // Evaluate casts the result to a promise; this one is resolved already, because the file
        // ran to its end inside the hook.
        const auto done = Checked(v8::Promise::Resolver::New(context));
        Checked(done->Resolve(context, v8::Undefined(isolate)));
        return done->GetPromise();
    });
}

void Modules::OnImportMeta(v8::Local<v8::Context> context, v8::Local<v8::Module> module,
                           v8::Local<v8::Object> meta) {
    Importing(context, [&](Runtime& runtime) {
        v8::Isolate* isolate = runtime.isolate;
        const Compiled& compiled = runtime.modules.Find(module);
        // Only the first start-up module receives the host object, on which CallHook looks for the
        // hooks. It is set before the hook below runs.
        if (compiled.name == StartupModules().front().name) {
            Checked(meta->CreateDataProperty(context, NewName(isolate, "host"), runtime.GetHost()));
        }
        runtime.CallHook("onImportMeta",
                         {meta, NewText(isolate, compiled.name), NewText(isolate, compiled.path)});
    });
}

}  // namespace veltrane::script
