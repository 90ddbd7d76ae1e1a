#include "shell/sdk/system_sdk.h"

#include <map>

#include "base/never_destroyed.h"
#include "engine/scene/application.h"
#include "reflect/class.h"
#include "shell/sdk/java_caller.h"

namespace veltrane {
namespace {

struct Cache {
    std::map<std::string, Ref<JavaObject>> javaobjects;
};

}  // namespace

void SystemSDK::Describe(Class<SystemSDK>& type) {
    type.Base<Component>();
    type.Method<&Destroy>("Destroy");
    type.Field<&onDestroy>("onDestroy");
    type.Field<&onUpdate>("onUpdate");
    type.Field<&onMessage>("onMessage", {"json"});
    type.Field<&onApplicationPause>("onApplicationPause", {"paused"});
    type.Field<&onPressQuitKey>("onPressQuitKey");
    type.Field<&onKeyDown>("onKeyDown", {"keyCode"});
}

void SystemSDK::Destroy() {
    // A handler that fails, or calls this again, must not keep the shutdown from finishing.
    Guarded(std::exchange(onDestroy, nullptr));
    NeverDestroyed<Cache>().javaobjects.clear();
    onUpdate = onPressQuitKey = onDestroy = nullptr;
    onMessage = nullptr;
    onCsMessage = nullptr;
    onApplicationPause = nullptr;
    onKeyDown = nullptr;
}

Ref<JavaObject> SystemSDK::GetJavaObject(const std::string& className,
                                         const std::optional<std::string>& classField,
                                         const std::string& classMethod) {
    if (Application::platform != Platform::Android) return nullptr;
    auto& javaobjects = NeverDestroyed<Cache>().javaobjects;
    if (const auto cached = javaobjects.find(className); cached != javaobjects.end()) return cached->second;

    const Ref<JavaClass> type = JavaClass::Open(className);
    const Ref<JavaObject> object = classField ? JavaCaller::JavaGetStatic(*type, *classField)
                                              : JavaCaller::JavaCallStatic(*type, classMethod);
    return javaobjects[className] = object;
}

}  // namespace veltrane
