#pragma once

#include <string_view>

#include "base/callback.h"

namespace veltrane::pack {

// Called after each file of a phase.
using Progress = Callback<void(std::string_view phase, size_t done, size_t total)>;

}  // namespace veltrane::pack
