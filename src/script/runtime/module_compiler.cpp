/*
 * Compiles module sources for V8 and words the reasons why one does not load. CompileModule and
 * CommonJsModule make modules, while CompileCommonJs and ParseJson only test a source and return a
 * ModuleFault, or nothing when it passes. RequireFaultText puts such a fault into one line, and
 * ExplainMissingExport rewrites the engine's message about a missing export. Several steps pick
 * V8's messages apart and so depend on their exact wording.
 */
#include "script/runtime/module_compiler.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "base/text.h"

namespace veltrane::script {
namespace {

// The line of a place in a text, counted in UTF-16 units as the engine counts.
int LineAt(std::string_view text, size_t place) {
    const std::u16string units = ToUtf16(text);
    const auto end = units.begin() + static_cast<ptrdiff_t>(std::min(place, units.size()));
    return 1 + static_cast<int>(std::count(units.begin(), end, u'\n'));
}

// Where JSON.parse stopped, from its words: "... in JSON at position 7", or the end of the text.
int JsonFaultLine(std::string_view text, std::string_view message) {
    constexpr std::string_view at = " at position ";
    // The last match counts, since the message can quote the file, whose text may hold the same
    // words.
    if (const size_t found = message.rfind(at); found != message.npos) {
        size_t place = 0;
        const char* digits = message.data() + found + at.size();
        if (std::from_chars(digits, message.data() + message.size(), place).ec == std::errc())
            return LineAt(text, place);
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return last == text.npos ? 1 : LineAt(text, Utf16Length(text.substr(0, last)));
}

}  // namespace

v8::Local<v8::Module> CompileModule(v8::Isolate* isolate, const ModuleSource& source) {
    v8::Local<v8::String> text = NewText(isolate, source.text);
    if (source.path.ends_with(".json")) {
        // Stringify makes the text a string literal with its quotes and line ends escaped, so that
        // JSON.parse reads it and no part of it is taken as code. A fault in the JSON therefore
        // shows when the module runs, not here.
        const auto quoted = Checked(v8::JSON::Stringify(isolate->GetCurrentContext(), text));
        text = v8::String::Concat(isolate, NewName(isolate, "export default JSON.parse("),
                                  v8::String::Concat(isolate, quoted, NewName(isolate, ");")));
    }
    const v8::ScriptOrigin origin(isolate, NewText(isolate, source.path), 0, 0, false, -1, {}, false, false,
                                  /*is_module=*/true);
    v8::ScriptCompiler::Source input(text, origin);
    return Checked(v8::ScriptCompiler::CompileModule(isolate, &input));
}

v8::Local<v8::Module> CommonJsModule(v8::Isolate* isolate, const ModuleSource& source,
                                     const std::vector<std::string>& names,
                                     v8::Module::SyntheticModuleEvaluationSteps run) {
    // V8 takes the export names now and lets `run` set no others; those it leaves unset stay
    // undefined.
    std::vector<v8::Local<v8::String>> exports{NewName(isolate, "default")};
    for (const std::string& name : names) exports.push_back(NewText(isolate, name));
    return v8::Module::CreateSyntheticModule(isolate, NewText(isolate, source.path), exports, run);
}

std::optional<ModuleFault> CompileCommonJs(v8::Isolate* isolate, const ModuleSource& source) {
    const auto context = isolate->GetCurrentContext();
    std::optional<ModuleFault> fault;
    {
        const v8::TryCatch caught(isolate);
        const v8::ScriptOrigin origin(isolate, NewText(isolate, source.path));
        // The origin gives no line offset, so CommonJsFunctionText must keep each line of the file
        // at its own number.
        v8::ScriptCompiler::Source input(NewText(isolate, CommonJsFunctionText(source)), origin);
        if (!v8::ScriptCompiler::Compile(context, &input).IsEmpty()) return std::nullopt;
        // The line is the file's, whatever the file calls itself.
        const auto message = caught.Message();
        fault = ModuleFault{source.path, message.IsEmpty() ? 0 : message->GetLineNumber(context).FromMaybe(0),
                            caught.HasCaught() ? TextOf(isolate, caught.Exception()) : "cannot be compiled"};
    }
    // Import and export statements make a CommonJS compile fail with a SyntaxError, so only then
    // is the source tried as an ES module. If that fails too, the first fault stands unchanged.
    if (!fault->message.starts_with("SyntaxError")) return fault;
    const v8::TryCatch asModule(isolate);
    try {
        CompileModule(isolate, source);
        fault->message += "; it is an ES module, which require cannot load: import it";
        if (RunsAsCommonJs(source.name))
            fault->message += ", kept as .js or .mjs, as a .cjs is always CommonJS";
    } catch (const ScriptThrew&) {
    }
    return fault;
}

std::optional<ModuleFault> ParseJson(v8::Isolate* isolate, const ModuleSource& source) {
    const v8::TryCatch caught(isolate);
    if (!v8::JSON::Parse(isolate->GetCurrentContext(), NewText(isolate, source.text)).IsEmpty())
        return std::nullopt;
    ModuleFault fault{source.path, 0,
                      caught.HasCaught() ? TextOf(isolate, caught.Exception()) : "cannot be parsed"};
    fault.line = JsonFaultLine(source.text, fault.message);
    return fault;
}

std::string RequireFaultText(const ModuleFault& fault) {
    constexpr std::string_view kind = "SyntaxError: ";
    const std::string_view words =
        std::string_view(fault.message).substr(fault.message.starts_with(kind) ? kind.size() : 0);
    return fault.line > 0 ? fmt::format("{}:{}: {}", fault.module, fault.line, words)
                          : fmt::format("{}: {}", fault.module, words);
}

void ExplainMissingExport(v8::Isolate* isolate, Local exception, v8::Local<v8::Message> message,
                          ModuleLoader& loader,
                          const std::function<std::optional<std::string>(int scriptId)>& nameOfScript) {
    constexpr std::string_view heading = "The requested module '";
    if (!exception->IsNativeError() || message.IsEmpty()) return;
    const auto error = exception.As<v8::Object>();
    const Local said = GetProperty(isolate, error, "message");
    if (!said->IsString()) return;
    const std::string text = TextOf(isolate, said);
    const size_t end = text.find("' does not provide an export named '");
    // An error in any other wording is left as it is. From "The requested module './a.cjs' does
    // not provide an export named 'b'" the next line takes ./a.cjs.
    if (!text.starts_with(heading) || end == text.npos) return;
    const std::string specifier = text.substr(heading.size(), end - heading.size());
    const std::optional<std::string> referrer = nameOfScript(message->GetScriptOrigin().ScriptId());
    if (!referrer) return;
    const std::optional<ModuleSource> source = FindModule(loader, specifier, *referrer);
    if (!source) return;
    std::string explained;
    if (!RunsAsCommonJs(source->name)) {
        // Nothing in the file's text suggests CommonJS, so the engine's own words stand.
        if (!AssignsCommonJsExports(source->text)) return;
        explained = fmt::format(
            "{}; {} assigns module.exports, as CommonJS does, but an import takes only a .cjs for CommonJS: "
            "keep a CommonJS library as .cjs",
            text, source->name);
    } else if (const std::optional<ModuleFault> fault = CompileCommonJs(isolate, *source)) {
        // What it meets when it runs, and what a default import of it is told.
        explained = RequireFaultText(*fault);
    } else {
        const std::vector<std::string> names = CommonJsExportNames(loader, *source);
        explained = fmt::format(
            "{}; {} is CommonJS: its module.exports is the default export, and its text assigns {}", text,
            source->name, names.empty() ? "no names" : fmt::format("the names {}", fmt::join(names, ", ")));
    }
    // The same error object goes on with a new message; the stack text that V8 recorded when it
    // was made keeps the old one.
    Checked(
        error->Set(isolate->GetCurrentContext(), NewName(isolate, "message"), NewText(isolate, explained)));
}

}  // namespace veltrane::script
