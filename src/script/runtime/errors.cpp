#include "script/runtime/errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <span>

#include "script/script_error.h"

namespace veltrane::script {
namespace {

struct NumberedError : ScriptError {
    using ScriptError::ScriptError;
    uint64_t serial = 0;
};

// Empty where there is none, or where reading it throws in its turn.
std::string TextAt(v8::Isolate* isolate, Local thrown, std::string_view property) {
    const v8::TryCatch ignored(isolate);
    try {
        if (property.empty()) return TextOf(isolate, thrown);
        if (!thrown->IsObject()) return "";
        const Local value = GetProperty(isolate, thrown.As<v8::Object>(), property);
        return value->IsString() ? TextOf(isolate, value) : "";
    } catch (const ScriptThrew&) {
        return "";
    }
}

// A script's stack repeats the name and the message before its frames.
std::string FramesOf(const std::string& stack, const std::string& message) {
    const size_t heading = stack.find(message);
    const size_t start = stack.find("\n    at ", heading == stack.npos ? 0 : heading + message.size());
    return start == stack.npos ? "" : stack.substr(start + 1) + '\n';
}

std::string PlaceOf(v8::Isolate* isolate, v8::Local<v8::Message> message,
                    std::span<const std::string> hidden) {
    if (message.IsEmpty() || !message->GetScriptResourceName()->IsString()) return "";
    const std::string name = TextOf(isolate, message->GetScriptResourceName());
    if (std::ranges::find(hidden, name) != hidden.end()) return "";
    return StackLine(name, message->GetLineNumber(isolate->GetCurrentContext()).FromMaybe(0),
                     message->GetStartColumn() + 1);
}

// A value that is no Error as what it is: a text as itself, an object by its own properties where JSON can
// give them, and symbols, which refuse to be turned into text the usual way, by their description.
std::string Describe(v8::Isolate* isolate, Local thrown) {
    if (thrown->IsSymbol()) {
        const Local description = thrown.As<v8::Symbol>()->Description(isolate);
        return fmt::format("Symbol({})", description->IsString() ? TextOf(isolate, description) : "");
    }
    if (thrown->IsObject() && !thrown->IsFunction()) {
        const v8::TryCatch ignored(isolate);
        v8::Local<v8::String> json;
        if (v8::JSON::Stringify(isolate->GetCurrentContext(), thrown).ToLocal(&json))
            return TextOf(isolate, json);
    }
    return TextAt(isolate, thrown, "");
}

}  // namespace

std::string StackLine(std::string_view script, int line, int column) {
    if (line <= 0) return fmt::format("    at {}\n", script);
    return fmt::format("    at {}:{}:{}\n", script, line, column);
}

void Errors::ThrowIntoNative(v8::TryCatch& caught) {
    if (caught.HasTerminated() || !caught.HasCaught()) {
        throw ScriptError("RangeError", "the script was ended, most likely for want of memory", "");
    }
    const Local thrown = caught.Exception();
    const auto origin = caught.Message();
    // V8 cannot format a stack while an exception that native code raised is still on its way.
    caught.Reset();
    const bool isError = thrown->IsNativeError();
    // What is no Error has no name of its own, and the log shows it alone.
    std::string name = isError ? TextAt(isolate, thrown, "name") : "";
    std::string message = isError ? TextAt(isolate, thrown, "message") : Describe(isolate, thrown);
    std::string stack = isError ? FramesOf(TextAt(isolate, thrown, "stack"), message) : "";
    // The stack of a syntax error shows who asked for the module, not where the fault is.
    if (stack.empty() || name == "SyntaxError")
        stack.insert(0, placeOfThrow.empty() ? PlaceOf(isolate, origin, ownModules) : placeOfThrow);
    placeOfThrow.clear();

    static uint64_t serials = 0;
    NumberedError error(name.empty() && isError ? "Error" : std::move(name), message, std::move(stack));
    error.serial = lastSerial = ++serials;
    lastThrown.Reset(isolate, thrown);
    throw error;
}

std::shared_ptr<void> Errors::SetPlaceOfThrow(std::string place) {
    placeOfThrow = std::move(place);
    return std::shared_ptr<void>(nullptr, [this](void*) { placeOfThrow.clear(); });
}

void Errors::ThrowIntoScript(const std::string& memberName) noexcept {
    if (isolate->IsExecutionTerminating()) return;
    try {
        Translate(memberName);
    } catch (...) {
        isolate->ThrowError("C++ exception");
    }
}

void Errors::Translate(const std::string& memberName) {
    try {
        throw;
    } catch (const ScriptThrew&) {
        // V8 has it already.
    } catch (const BadValue& bad) {
        const std::string text =
            "invalid arguments to " + memberName + (bad.reason.empty() ? "" : ": ") + bad.reason;
        isolate->ThrowException(v8::Exception::TypeError(NewText(isolate, text)));
    } catch (const std::exception& exception) {
        const auto* passing = dynamic_cast<const NumberedError*>(&exception);
        if (passing && passing->serial == lastSerial) {
            isolate->ThrowException(lastThrown.Get(isolate));
        } else {
            isolate->ThrowError(NewText(
                isolate, fmt::format("C++ exception:{},stack:{}", exception.what(), StackOf(exception))));
        }
    }
}

void Rejections::Track(const v8::PromiseRejectMessage& message) {
    const auto promise = message.GetPromise();
    v8::Isolate* isolate = promise->GetIsolate();
    if (message.GetEvent() == v8::kPromiseRejectWithNoHandler) {
        // The script that rejects it is still running.
        std::string place;
        const auto stack = v8::StackTrace::CurrentStackTrace(isolate, 1);
        if (stack->GetFrameCount() > 0) {
            const auto frame = stack->GetFrame(isolate, 0);
            if (frame->GetScriptName()->IsString()) {
                place = StackLine(TextOf(isolate, frame->GetScriptName()), frame->GetLineNumber(),
                                  frame->GetColumn());
            }
        }
        promises.push_back({v8::Global<v8::Promise>(isolate, promise), std::move(place)});
    }
    if (message.GetEvent() == v8::kPromiseHandlerAddedAfterReject) Forget(promise);
}

void Rejections::Forget(v8::Local<v8::Promise> promise) {
    std::erase_if(promises, [&](const Rejected& each) { return each.promise == promise; });
}

}  // namespace veltrane::script
