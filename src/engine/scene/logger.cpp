/*
 * Prints each log line to standard output and then passes it to listeners, on the writing thread
 * at once and on the main thread directly or through a posted task. One mutex guards the listener
 * lists, but it is held only to change, test or copy them, so a listener may itself add or remove
 * listeners. Lines logged from inside a listener are printed but not passed on, which prevents
 * endless recursion.
 */
#include "engine/scene/logger.h"

#include <cstdio>
#include <mutex>

#include "base/never_destroyed.h"
#include "base/text.h"
#include "engine/scene/main_thread.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

struct Listeners {
    std::mutex lock;
    Event<const LogLine&> anyThread;
    Event<const LogLine&> mainThread;
    Event<const std::exception&> unhandled;
};

// Returns by value, so a list that leaves here is a copy made under the lock.
template <class Change>
auto WithListeners(Change change) {
    auto& listeners = NeverDestroyed<Listeners>();
    const std::lock_guard guard(listeners.lock);
    return change(listeners);
}

// One per thread, so that lines from other threads still reach the listeners meanwhile.
thread_local bool insideListener = false;

void Print(const LogLine& line) {
    std::string text = line.kind == LogKind::Log ? "" : "[" + ToLower(NameOf(line.kind)) + "] ";
    text += line.message;
    if (!line.context.empty()) text += " (" + line.context + ")";
    if (const auto stack = Trim(line.stack); !stack.empty())
        text += "\n    " + ReplaceAll(stack, "\n", "\n    ");
    text += '\n';
    // Written in one call to keep lines of several threads from mixing, and flushed so that the
    // line is out even if the process dies next.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void Deliver(Event<const LogLine&> Listeners::*which, const LogLine& line) {
    // Works on a copy, so a listener removed during the delivery may still get this line.
    const auto event = WithListeners([&](Listeners& listeners) { return listeners.*which; });
    insideListener = true;
    Guarded([&] { event(line); });
    insideListener = false;
}

std::string TextOf(const Object* context) { return context ? context->ToString() : ""; }

}  // namespace

void Describe(Enum<LogKind>& type) { type.Names({"Error", "Assert", "Warning", "Log", "Exception"}); }

void Logger::Info(std::string_view message, const Object* context) {
    Write({LogKind::Log, std::string(message), "", TextOf(context)});
}

void Logger::Warning(std::string_view message, const Object* context) {
    Write({LogKind::Warning, std::string(message), "", TextOf(context)});
}

void Logger::Error(std::string_view message, const Object* context) {
    Write({LogKind::Error, std::string(message), StackTrace::Capture().ToString(), TextOf(context)});
}

void Logger::Exception(const std::exception& exception, const Object* context) {
    // Qualified because plain `Error` here means the method Logger::Error.
    const auto* error = dynamic_cast<const veltrane::Error*>(&exception);
    const std::string name = error ? error->GetName() : "NativeException";
    // A script may throw what is no Error, which has no name to show.
    const std::string message = name.empty() ? exception.what() : name + ": " + exception.what();
    Write({LogKind::Exception, message, StackOf(exception), TextOf(context)});
}

void Logger::Write(const LogLine& line) {
    // Printed first, so the line is out whatever the listeners do.
    Print(line);
    if (insideListener) return;
    Deliver(&Listeners::anyThread, line);
    if (MainThread::IsCurrent()) {
        Deliver(&Listeners::mainThread, line);
    } else if (WithListeners([](Listeners& listeners) { return bool(listeners.mainThread); })) {
        MainThread::Post([line] { Deliver(&Listeners::mainThread, line); });
    }
}

void Logger::AddAnyThreadListener(Listener listener) {
    WithListeners([&](Listeners& listeners) { listeners.anyThread.Add(listener); });
}

void Logger::AddMainThreadListener(Listener listener) {
    WithListeners([&](Listeners& listeners) { listeners.mainThread.Add(listener); });
}

void Logger::RemoveListener(const Listener& listener) {
    WithListeners([&](Listeners& listeners) {
        listeners.anyThread.Remove(listener);
        listeners.mainThread.Remove(listener);
    });
}

// Logs first, then calls the handlers on the current thread. They do not set `insideListener`, so
// what they log can still reach the listeners.
void Logger::Unhandled(const std::exception& exception) {
    Exception(exception);
    const auto handlers = WithListeners([](Listeners& listeners) { return listeners.unhandled; });
    Guarded([&] { handlers(exception); });
}

void Logger::AddUnhandledHandler(Callback<void(const std::exception&)> handler) {
    WithListeners([&](Listeners& listeners) { listeners.unhandled.Add(handler); });
}

}  // namespace veltrane::inline Engine
