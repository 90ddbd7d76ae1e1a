/*
 * Gives the start-up modules their native services: the log, a clock, text coding, lookups among
 * the reflected types, and the reading and checking of CommonJS and JSON modules. Each service is
 * a free function whose first parameter is the Host, and Host::Describe registers them under the
 * names that scripts call. Those that need the type tables, the loader or the engine reach them
 * through host.runtime.
 */
#include "script/runtime/host.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/scene/logger.h"
#include "engine/scene/time.h"
#include "reflect/class.h"
#include "script/runtime/module_compiler.h"
#include "script/runtime/runtime.h"

namespace veltrane::script {
namespace {

void Info(Host&, std::string_view message) { Logger::Info(message); }
void Warning(Host&, std::string_view message) { Logger::Warning(message); }
void LogError(Host&, std::string message, std::string stack) {
    Logger::Write({LogKind::Error, std::move(message), std::move(stack)});
}
void Guard(Host&, const Action& work) { Guarded(work); }

double Milliseconds(Host&) { return Time::GetPreciseRealtime() * 1000; }
Bytes Encode(Host&, std::string text) { return Bytes::Adopt(std::move(text)); }
std::string Decode(Host&, const Bytes& bytes) { return std::string(WithoutByteOrderMark(bytes.View())); }

std::vector<std::string> OfferedNames(Host& host) {
    std::vector<std::string> names;
    // Classes come first, then enumerations; FindClass and FindEnumeration each answer for their
    // own kind alone.
    for (const auto& [name, type] : host.runtime.types.NamedClasses()) names.push_back(name);
    for (const auto& [name, type] : host.runtime.types.Enumerations()) names.push_back(name);
    return names;
}

const ClassInfo* FindClass(Host& host, std::string_view name) {
    const auto& classes = host.runtime.types.NamedClasses();
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

// The constants as a JSON object.
std::optional<std::string> FindEnumeration(Host& host, std::string_view name) {
    const auto& enumerations = host.runtime.types.Enumerations();
    const auto found = enumerations.find(name);
    if (found == enumerations.end()) return std::nullopt;
    std::vector<std::string> constants;
    for (const auto& entry : found->second->entries) {
        constants.push_back(fmt::format("\"{}\":{}", entry.name, entry.value));
    }
    // Doubled braces are literal in fmt, so Low = 0 and High = 1 give {"Low":0,"High":1}, and an
    // enumeration without constants gives {}. The names go in unescaped, which suits identifiers.
    return fmt::format("{{{}}}", fmt::join(constants, ","));
}

// A JSON document's text, or the function that a CommonJS file compiles to.
std::vector<std::string> ReadModule(Host& host, const std::string& specifier, const std::string& referrer) {
    ModuleSource source = host.runtime.modules.ReadRequired(specifier, referrer);
    // The text is made before the next line moves the name and the path out, as
    // CommonJsFunctionText takes the source with both still in it. JSON is handed over unparsed.
    std::string text = source.path.ends_with(".json") ? std::move(source.text) : CommonJsFunctionText(source);
    return {std::move(source.name), std::move(source.path), std::move(text)};
}

// Why the file of that name, from the root of the scripts, does not load as `require` reads it, with its
// place: "path:line: words".
std::string RequireFault(Host& host, const std::string& name) {
    const ModuleSource source = host.runtime.modules.ReadRequired(name, "");
    // Neither check runs the file, so a fault that appears only when it runs is not reported here.
    const std::optional<ModuleFault> fault = source.path.ends_with(".json")
                                                 ? ParseJson(host.runtime.isolate, source)
                                                 : CompileCommonJs(host.runtime.isolate, source);
    return fault ? RequireFaultText(*fault) : "";
}

}  // namespace

void Host::Describe(Class<Host>& type) {
    // The quoted names are what scripts see and may differ from the function's, as Error does from
    // LogError. The lists name the parameters after the Host, in order.
    type.Extension<&Info>("Info", {"message"});
    type.Extension<&Warning>("Warning", {"message"});
    type.Extension<&LogError>("Error", {"message", "stack"});
    type.Extension<&Guard>("Guard", {"work"});
    type.Extension<&Milliseconds>("Now");
    type.Extension<&Encode>("Encode", {"text"});
    type.Extension<&Decode>("Decode", {"bytes"});
    type.Extension<&OfferedNames>("OfferedNames");
    type.Extension<&FindClass>("FindClass", {"name"});
    type.Extension<&FindEnumeration>("FindEnumeration", {"name"});
    type.Extension<&ReadModule>("ReadModule", {"specifier", "referrer"});
    type.Extension<&RequireFault>("RequireFault", {"name"});
}

}  // namespace veltrane::script
