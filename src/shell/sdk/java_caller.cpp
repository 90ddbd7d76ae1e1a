#include "shell/sdk/java_caller.h"

#include <map>

#include "base/never_destroyed.h"
#include "engine/scene/application.h"
#include "engine/scene/logger.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

struct Targets {
    std::map<std::string, Ref<JavaObject>> javaobjects;
};

Ref<JavaObject> FindTarget(const std::string& className, const JavaCaller::Name& staticField,
                           const JavaCaller::Name& staticMethod) {
    if (Application::platform != Platform::Android) return nullptr;
    const bool isField = staticField && !staticField->empty();
    const std::string member = isField ? *staticField : staticMethod.value_or("");
    const std::string key = className + "." + member;
    auto& javaobjects = NeverDestroyed<Targets>().javaobjects;
    if (const auto cached = javaobjects.find(key); cached != javaobjects.end()) return cached->second;

    const Ref<JavaClass> type = JavaClass::Open(className);
    const Ref<JavaObject> target =
        isField ? JavaCaller::JavaGetStatic(*type, member) : JavaCaller::JavaCallStatic(*type, member);
    Logger::Info(AnyValue{target}.ToString());
    return javaobjects[key] = target;
}

// Nothing when the method gives null.
template <class Result>
std::optional<Result> CallOn(const Ref<JavaObject>& target, const std::string& methodName,
                             const JavaCaller::Arguments& args) {
    if (!target) return Result();
    const AnyValue result = target->Call(methodName, args.value_or(std::vector<AnyValue>()));
    if (const auto* value = std::get_if<Result>(&result.value)) return *value;
    if (std::is_same_v<Result, std::string> && result.value.index() == 0) return std::nullopt;
    throw Error("the Java method " + methodName + " gives a result of another type");
}

}  // namespace

void JavaCaller::Describe(Class<JavaCaller>& type) {
    type.Method<&JavaCallRetInt>("JavaCallRetInt",
                                 {"className", "staticField", "staticMethod", "methodName", "args"});
    type.Method<&JavaCallRetString>("JavaCallRetString",
                                    {"className", "staticField", "staticMethod", "methodName", "args"});
    type.Method<&JavaCallRetBoolean>("JavaCallRetBoolean",
                                     {"className", "staticField", "staticMethod", "methodName", "args"});
    type.Method<&JavaGetStatic>("JavaGetStatic", {"javaClass", "fieldName"});
    type.Method<&JavaCallStatic>("JavaCallStatic", {"javaClass", "methodName"});
}

int32_t JavaCaller::JavaCallRetInt(const std::string& className, const Name& staticField,
                                   const Name& staticMethod, const std::string& methodName,
                                   const Arguments& args) {
    return ToInt(*CallOn<double>(FindTarget(className, staticField, staticMethod), methodName, args));
}

std::optional<std::string> JavaCaller::JavaCallRetString(const std::string& className,
                                                         const Name& staticField, const Name& staticMethod,
                                                         const std::string& methodName,
                                                         const Arguments& args) {
    return CallOn<std::string>(FindTarget(className, staticField, staticMethod), methodName, args);
}

bool JavaCaller::JavaCallRetBoolean(const std::string& className, const Name& staticField,
                                    const Name& staticMethod, const std::string& methodName,
                                    const Arguments& args) {
    return *CallOn<bool>(FindTarget(className, staticField, staticMethod), methodName, args);
}

Ref<JavaObject> JavaCaller::JavaGetStatic(const JavaClass& type, const std::string& fieldName) {
    return AsJavaObject(type.GetStatic(fieldName));
}

Ref<JavaObject> JavaCaller::JavaCallStatic(const JavaClass& type, const std::string& methodName) {
    return AsJavaObject(type.CallStatic(methodName));
}

}  // namespace veltrane
