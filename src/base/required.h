#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace veltrane {

// For an argument whose type can hold none, where none is a mistake. `what` names it in the error.
template <class Nullable>
const Nullable& Required(const Nullable& value, std::string_view what) {
    if (!value) throw Error("the " + std::string(what) + " is missing");
    return value;
}

}  // namespace veltrane
