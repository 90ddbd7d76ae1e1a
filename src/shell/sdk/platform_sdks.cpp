#include "shell/sdk/platform_sdks.h"

#include "reflect/class.h"
#include "shell/sdk/java_caller.h"

namespace veltrane {
namespace {

template <auto call>
auto CallActivity(const char* methodName, const std::string& type, const std::string& jsonpara) {
    return call(JavaClass::GetActivityClassName(), "currentActivity", std::nullopt, methodName,
                std::vector<AnyValue>{{type}, {jsonpara}});
}

}  // namespace

void AndroidSdk::Describe(Class<AndroidSdk>& type) {
    type.Method<&CallSDKFunc>("CallSDKFunc", {"type", "jsonpara"});
    type.Method<&GetValueBySdk>("GetValueBySdk", {"type", "jsonpara"});
}

void AndroidSdk::CallSDKFunc(const std::string& type, const std::string& jsonpara) {
    CallActivity<&JavaCaller::JavaCallRetInt>("CallSDKFunc", type, jsonpara);
}

std::optional<std::string> AndroidSdk::GetValueBySdk(const std::string& type, const std::string& jsonpara) {
    return CallActivity<&JavaCaller::JavaCallRetString>("GetValueBySdk", type, jsonpara);
}

void IosSdk::Describe(Class<IosSdk>& type) {
    type.Base<Component>();
    type.Method<&IosCallSDKFunc>("IosCallSDKFunc", {"type", "jsonpara"});
    type.Method<&IosCallUIActiveInit>("IosCallUIActiveInit");
    type.Method<&IosGetValueBySdk>("IosGetValueBySdk", {"type", "jsonpara"});
    type.Field<&onIosSdkToTsMessage>("onIosSdkToTsMessage", {"jsonpara"});
    type.Method<&IosSdk::OcCallAppBack>("OcCallAppBack", {"jsonpara"}, ByName);
}

}  // namespace veltrane
