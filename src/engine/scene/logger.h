#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "reflect/object.h"

namespace veltrane::inline Engine {

enum class LogKind { Error, Assert, Warning, Log, Exception };
void Describe(Enum<LogKind>& type);

struct LogLine {
    LogKind kind;
    std::string message;
    std::string stack;    // for errors and exceptions
    std::string context;  // the object that the line is about, if any
};

// The engine's log. Lines go to standard output and to the listeners. Any thread may use it.
class Logger {
public:
    using Listener = Callback<void(const LogLine&)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    // Logged as "<name>: <message>", with the stack of the throw.
    static void Exception(const std::exception& exception, const Object* context = nullptr);
    static void Write(const LogLine& line);

    // Called at once, on the thread that logs, with no lock held. What a listener itself logs is printed
    // but not handed to the listeners, so they cannot loop.
    static void AddAnyThreadListener(Listener listener);
    // Called at once for lines of the main thread, and in the next frame for those of other threads.
    static void AddMainThreadListener(Listener listener);
    static void RemoveListener(const Listener& listener);

    // For an exception that ended a piece of background work with nobody to catch it: logs it and tells
    // the handlers, on the calling thread.
    static void Unhandled(const std::exception& exception);
    static void AddUnhandledHandler(Callback<void(const std::exception&)> handler);
};

// Runs a callback of the game: an exception is logged, and the caller goes on.
template <class Work>
void Guarded(Work&& work, const Object* context = nullptr) {
    try {
        work();
    } catch (const std::exception& exception) {
        Logger::Exception(exception, context);
    }
}

}  // namespace veltrane::inline Engine
