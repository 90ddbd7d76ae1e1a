#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"

namespace veltrane::inline Engine {

enum class SystemLanguage {
    Unknown,
    Arabic,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
};
void Describe(Enum<SystemLanguage>& type);

// Facts about the device.
class SystemInfo {
public:
    static void Describe(Class<SystemInfo>& type);

    // From the locale in the environment.
    static SystemLanguage GetLanguage();
    static std::string GetOperatingSystem();
    // In megabytes.
    static int32_t GetMemorySize();
    // What this process holds of it, in bytes.
    static int64_t GetMemoryInUse();
    // Stable for this device and application, without giving the machine's own id away. Empty when the
    // device has none.
    static std::string GetDeviceIdentifier();
};

}  // namespace veltrane::inline Engine
