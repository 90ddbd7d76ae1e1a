#pragma once

#include <functional>
#include <optional>

#include "script/module_check.h"
#include "script/module_source.h"
#include "script/runtime/values.h"

namespace veltrane::script {

// Compiles a module as the environments and the check of published scripts both do. A JSON document becomes
// a module whose default export is its value, parsed when the module runs. Throws ScriptThrew, with V8
// holding the SyntaxError, when the text does not compile.
v8::Local<v8::Module> CompileModule(v8::Isolate* isolate, const ModuleSource& source);

// What an import of a CommonJS file (RunsAsCommonJs) links to: a module that exports "default" and `names`
// (CommonJsExportNames), whose values `run` sets when the module is evaluated. Its text is not compiled here.
v8::Local<v8::Module> CommonJsModule(v8::Isolate* isolate, const ModuleSource& source,
                                     const std::vector<std::string>& names,
                                     v8::Module::SyntheticModuleEvaluationSteps run);

// Compiles a file as `require` compiles it (CommonJsFunctionText) and gives the fault, with the line in the
// file, or none. A SyntaxError of a text that compiles as a module says that it is one.
std::optional<ModuleFault> CompileCommonJs(v8::Isolate* isolate, const ModuleSource& source);

// Parses a JSON document as JSON.parse does and gives the fault, with the line where the parse stopped, or
// none.
std::optional<ModuleFault> ParseJson(v8::Isolate* isolate, const ModuleSource& source);

// The words of a fault as `require` throws them: "path:line: words", without the name of the error.
std::string RequireFaultText(const ModuleFault& fault);

// When a link failed at the import of a name that the imported module does not export, adds to the message
// of `exception` what the module is: for an imported CommonJS file, that it is CommonJS and which names it
// assigns, or, when it does not compile as `require` compiles it, the fault that an import of it meets when
// it runs; for a module that assigns exports as CommonJS does, that it should be kept as `.cjs`.
// `nameOfScript` gives the name of the module whose script has the id, for the module that imports.
void ExplainMissingExport(v8::Isolate* isolate, Local exception, v8::Local<v8::Message> message,
                          ModuleLoader& loader,
                          const std::function<std::optional<std::string>(int scriptId)>& nameOfScript);

}  // namespace veltrane::script
