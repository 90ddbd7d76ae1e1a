#pragma once

#include "script/module_source.h"
#include "script/runtime/values.h"

namespace veltrane::script {

// Compiles a module as the environments and the check of published scripts both do. A JSON document becomes
// a module whose default export is its value, parsed when the module runs. Throws ScriptThrew, with V8
// holding the SyntaxError, when the text does not compile.
v8::Local<v8::Module> CompileModule(v8::Isolate* isolate, const ModuleSource& source);

}  // namespace veltrane::script
