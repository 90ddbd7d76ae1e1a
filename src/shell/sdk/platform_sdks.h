#pragma once

#include <optional>
#include <string>

#include "engine/scene/game_object.h"

namespace veltrane {

// Calls out to the current Android activity. Its answers come through the boot component's `onSdkMessage`.
class AndroidSdk {
public:
    static void Describe(Class<AndroidSdk>& type);

    static void CallSDKFunc(const std::string& type, const std::string& jsonpara);
    static std::optional<std::string> GetValueBySdk(const std::string& type, const std::string& jsonpara);
};

// Stands on the scene object that the iOS layer addresses. Nothing is called out to on iOS.
class IosSdk final : public Component {
public:
    static void Describe(Class<IosSdk>& type);

    static void IosCallSDKFunc(const std::string& /*type*/, const std::string& /*jsonpara*/) {}
    static void IosCallUIActiveInit() {}
    static std::string IosGetValueBySdk(const std::string& /*type*/, const std::string& /*jsonpara*/) {
        return "";
    }

    // Called by name from the iOS layer.
    void OcCallAppBack(const std::string& jsonpara) { onIosSdkToTsMessage(jsonpara); }

    static inline Callback<void(const std::string& json)> onIosSdkToTsMessage;
};

}  // namespace veltrane
