#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/java/java_object.h"

namespace veltrane {

// Calls methods of Java objects that a class holds in a static field or, when no field is named, gives
// from a static method. Each target is looked up once per process. Without a target, and on any platform
// but Android, the result is 0, empty or false.
class JavaCaller {
public:
    static void Describe(Class<JavaCaller>& type);

    using Name = std::optional<std::string>;
    using Arguments = std::optional<std::vector<AnyValue>>;

    static int32_t JavaCallRetInt(const std::string& className, const Name& staticField,
                                  const Name& staticMethod, const std::string& methodName,
                                  const Arguments& args);
    static std::optional<std::string> JavaCallRetString(const std::string& className, const Name& staticField,
                                                        const Name& staticMethod,
                                                        const std::string& methodName, const Arguments& args);
    static bool JavaCallRetBoolean(const std::string& className, const Name& staticField,
                                   const Name& staticMethod, const std::string& methodName,
                                   const Arguments& args);

    static Ref<JavaObject> JavaGetStatic(const JavaClass& type, const std::string& fieldName);
    static Ref<JavaObject> JavaCallStatic(const JavaClass& type, const std::string& methodName);
};

}  // namespace veltrane
