#pragma once

#include <optional>

#include "engine/platform/java/java_object.h"
#include "engine/scene/game_object.h"
#include "engine/scene/key_code.h"

namespace veltrane {

// The "msgtype" of a message from the platform's SDK layer. Only DESTROY means anything to the shell.
struct SdkMsgType {
    static constexpr int32_t INITSDK = 1;
    static constexpr int32_t VERSIONUPDATE = 7;
    static constexpr int32_t DESTROY = 13;
};

// The delegates through which the boot component drives the scripts. Used only through its statics.
class SystemSDK final : public Component {
public:
    static void Describe(Class<SystemSDK>& type);

    static inline Action onUpdate;
    static inline Action onPressQuitKey;
    static inline Callback<void(KeyCode)> onKeyDown;
    static inline Callback<void(bool paused)> onApplicationPause;
    static inline Callback<void(const std::string& json)> onMessage;
    static inline Callback<void(int32_t type, const std::string& json)> onCsMessage;
    static inline Action onDestroy;

    // Calls `onDestroy`, releases the Java objects and clears every delegate.
    static void Destroy();

    // The object in a static field of a Java class, or else the one that a static method gives. Cached by
    // the class name alone. Empty on any platform but Android.
    static Ref<JavaObject> GetJavaObject(const std::string& className,
                                         const std::optional<std::string>& classField,
                                         const std::string& classMethod);
};

}  // namespace veltrane
