#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "reflect/object.h"

namespace veltrane {

// A parameter that takes whatever a script passes. Script values of other kinds arrive as their text.
struct AnyValue {
    std::variant<std::monostate, bool, double, int64_t, std::string, Ref<Object>> value;

    std::string ToString() const;
};

}  // namespace veltrane
