#include "devtools/crash/error_text.h"

#include <re2/re2.h>

#include <algorithm>
#include <typeinfo>

#include "base/text.h"
#include "devtools/log_text.h"

namespace veltrane {
namespace {

constexpr size_t maxLength = 1024;
// In bytes; far more than can reach the text. An error that repeats must stay cheap however long it is.
constexpr size_t maxExamined = 64 * 1024;

struct Parts {
    std::string name, reason, stackTrace;
};

std::string Examined(std::string_view text) { return SanitizeUtf8(text.substr(0, maxExamined)); }

// "Name: reason"
void ParseException(const std::string& message, Parts& parts) {
    static const RE2 pattern(R"((?s)^(\S+):\s*(.*))");
    if (message.find("Exception") == message.npos) return;
    if (RE2::PartialMatch(message, pattern, &parts.name, &parts.reason))
        parts.reason = std::string(Trim(parts.reason));
}

// "Unhandled Exception: Name.Space.Name: reason at frame at frame"
void ParseUnhandled(const std::string& message, Parts& parts) {
    static const RE2 pattern(R"((?s)^Unhandled Exception:\s*(\S+):\s*(.*))");
    if (!RE2::PartialMatch(message, pattern, &parts.name, &parts.reason)) return;
    if (const size_t dot = parts.name.rfind('.'); dot != message.npos && dot > 0)
        parts.name.erase(0, dot + 1);

    parts.reason = std::string(Trim(parts.reason));
    const size_t at = parts.reason.find(" at ");
    if (at == message.npos) return;
    std::string frames = ReplaceAll(parts.reason.substr(at + 3), " at ", "\n");
    for (const char* noise : {"in <filename unknown>:0", "[0x00000]"}) frames = ReplaceAll(frames, noise, "");
    parts.stackTrace += "\n" + std::string(Trim(frames));
    // The reason is all before the frames, as it stands.
    parts.reason.erase(at);
}

bool IsConstructorFrame(const std::string& frame) {
    static const RE2 pattern(R"(^[\w:]*?(\w+)::(\w+)\()");
    std::string type, function;
    return RE2::PartialMatch(frame, pattern, &type, &function) && type == function;
}

bool IsNoise(const std::string& frame) {
    return frame.empty() || frame.starts_with("std::") || frame.starts_with("__gnu_cxx::") ||
           IsConstructorFrame(frame);
}

std::string WithDots(std::string_view frame) { return ReplaceAll(ReplaceAll(frame, "::", "."), ":", "."); }

// Of a source file's path, only what is the same on every machine stays.
std::string TidyFrame(const std::string& frame) {
    static const RE2 withSource(R"((?i)^(.+?)\(at.*?(/assets/.*))");
    std::string function, source;
    if (!RE2::PartialMatch(frame, withSource, &function, &source)) return WithDots(frame);
    return WithDots(function) + "(at " + source;
}

std::string TidyStack(std::string_view stackTrace) {
    const std::string stack = stackTrace.empty() ? StackTrace::Capture().ToString() : Examined(stackTrace);
    if (stack.empty()) return "Empty";
    std::string tidy;
    for (const std::string& line : Split(stack, '\n')) {
        const std::string frame(Trim(line));
        if (!IsNoise(frame)) tidy += TidyFrame(frame) + '\n';
    }
    return tidy;
}

}  // namespace

std::optional<ErrorText> ErrorText::Of(const LogLine& line) {
    const bool isException = line.kind == LogKind::Exception;
    if (!isException && line.kind != LogKind::Error) return std::nullopt;

    const std::string message = Examined(line.message);
    Parts parts{.stackTrace = line.stack};
    (isException ? ParseException : ParseUnhandled)(message, parts);
    if (parts.name.empty()) parts.name = isException ? "EngineException" : "EngineError";
    return ErrorText(parts.name, parts.reason.empty() ? message : parts.reason, parts.stackTrace);
}

std::optional<ErrorText> ErrorText::Of(const std::exception& exception) {
    if (typeid(exception) != typeid(Error)) return std::nullopt;
    // Such an exception is logged too. Taking the form of that line makes one report of the two.
    return Of(LogLine{LogKind::Exception, std::string("Exception: ") + exception.what(), StackOf(exception)});
}

ErrorText::ErrorText(const std::string& name, std::string_view reason, std::string_view stackTrace) {
    text = name + " " + ReplaceAll(WithoutTimeStamps(reason), "#", ">") + "\n-----\n" + TidyStack(stackTrace);
    text = ReplaceAll(text, "\r\n", "\n");
    if (Utf16Length(text) > maxLength) text = FirstUtf16Units(text, maxLength - 3) + "...";
}

std::string_view ErrorText::GetHashedPart() const {
    // The optimiser decides which of the two frames of Log is left.
    size_t end = text.size();
    for (const char* frame : {"veltrane.ScriptEnvironment.ExecuteModule", "veltrane.Log.logError",
                              "veltrane.detail.Binding<veltrane.Log,"})
        end = std::min(end, text.find(frame, 1));
    return std::string_view(text).substr(0, end);
}

}  // namespace veltrane
