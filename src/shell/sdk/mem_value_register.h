#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "reflect/object.h"

namespace veltrane {

// Values that scripts and native code share under text keys, for the life of the process. A key that is
// not there reads as empty, 0 or false; none, or one that holds another kind of value, throws.
class MemValueRegister {
public:
    static void Describe(Class<MemValueRegister>& type);

    using Key = std::optional<std::string>;

    static std::string GetString(const Key& key);
    static void RegString(const Key& key, std::string val);
    static int32_t GetInt(const Key& key);
    static void RegInt(const Key& key, int32_t val);
    static bool GetBool(const Key& key);
    static void RegBool(const Key& key, bool val);
};

}  // namespace veltrane
