#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/engine_object.h"
#include "reflect/any_value.h"

namespace veltrane {

// The scripts' way into the engine's log. Native code uses Logger.
class Log {
public:
    static void Describe(Class<Log>& type);

    static void log(const AnyValue& message);
    static void logWarning(const AnyValue& message);
    static void logError(const AnyValue& message);
    static void logError(const AnyValue& message, EngineObject* context);
    static std::string TimeStamp(std::string message) { return message; }

    // The revision of the scripts, which they set and crash reports carry.
    static inline int32_t svnver = 0;
};

class BugReport {
public:
    static void Describe(Class<BugReport>& type);

    // Only the first report of the process is logged.
    static void Report(const AnyValue& error);

private:
    static inline bool happened = false;
};

}  // namespace veltrane
