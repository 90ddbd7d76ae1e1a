#include "core/log.h"

#include <utility>

#include "engine/scene/logger.h"
#include "reflect/class.h"

namespace veltrane {

void Log::Describe(Class<Log>& type) {
    type.Method<&log>("log", {"message"});
    type.Method<&logWarning>("logWarning", {"message"});
    type.Method<Overload<const AnyValue&>(&logError)>("logError", {"message"});
    type.Method<Overload<const AnyValue&, EngineObject*>(&logError)>("logError", {"message", "context"});
    type.Field<&svnver>("svnver");
}

void Log::log(const AnyValue& message) { Logger::Info(message.ToString()); }

void Log::logWarning(const AnyValue& message) { Logger::Warning(message.ToString()); }

void Log::logError(const AnyValue& message) { Logger::Error(message.ToString()); }

void Log::logError(const AnyValue& message, EngineObject* context) {
    Logger::Error(message.ToString(), context);
}

void BugReport::Describe(Class<BugReport>& type) { type.Method<&Report>("Report", {"error"}); }

void BugReport::Report(const AnyValue& error) {
    if (!std::exchange(happened, true)) Log::logError(error);
}

}  // namespace veltrane
