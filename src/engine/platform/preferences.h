#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"

namespace veltrane::inline Engine {

// Small values that last from one run to the next, in a file of the persistent data folder.
// A key holds one value of one kind; asking for another kind gives the fallback. A damaged file is logged
// and read as empty. Main thread only.
class Preferences {
public:
    // In the persistent data folder.
    static constexpr char fileName[] = "preferences.json";

    static void Describe(Class<Preferences>& type);

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Also happens at shutdown. A failure is logged; the old file stays, and the next call tries again.
    static void Save();
};

}  // namespace veltrane::inline Engine
