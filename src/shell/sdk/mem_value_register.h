#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"

namespace veltrane {

// Values that scripts and native code share under text keys, for the life of the process. A key that is
// not there reads as empty, 0 or false; one that holds another kind of value throws.
class MemValueRegister {
public:
    static void Describe(Class<MemValueRegister>& type);

    static std::string GetString(const std::string& key);
    static void RegString(const std::string& key, std::string val);
    static int32_t GetInt(const std::string& key);
    static void RegInt(const std::string& key, int32_t val);
    static bool GetBool(const std::string& key);
    static void RegBool(const std::string& key, bool val);
};

}  // namespace veltrane
