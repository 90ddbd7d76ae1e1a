#include "script/runtime/host.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/scene/logger.h"
#include "engine/scene/time.h"
#include "reflect/class.h"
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
    return fmt::format("{{{}}}", fmt::join(constants, ","));
}

std::vector<std::string> ReadModule(Host& host, const std::string& specifier, const std::string& referrer) {
    ModuleSource source = host.runtime.modules.Read(specifier, referrer);
    return {std::move(source.name), std::move(source.path), std::move(source.text)};
}

}  // namespace

void Host::Describe(Class<Host>& type) {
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
}

}  // namespace veltrane::script
