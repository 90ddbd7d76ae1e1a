#include "script/runtime/module_compiler.h"

namespace veltrane::script {

v8::Local<v8::Module> CompileModule(v8::Isolate* isolate, const ModuleSource& source) {
    v8::Local<v8::String> text = NewText(isolate, source.text);
    if (source.path.ends_with(".json")) {
        const auto quoted = Checked(v8::JSON::Stringify(isolate->GetCurrentContext(), text));
        text = v8::String::Concat(isolate, NewName(isolate, "export default JSON.parse("),
                                  v8::String::Concat(isolate, quoted, NewName(isolate, ");")));
    }
    const v8::ScriptOrigin origin(isolate, NewText(isolate, source.path), 0, 0, false, -1, {}, false, false,
                                  /*is_module=*/true);
    v8::ScriptCompiler::Source input(text, origin);
    return Checked(v8::ScriptCompiler::CompileModule(isolate, &input));
}

}  // namespace veltrane::script
