#pragma once

#include <string>

#include "script/offered_types.h"

namespace veltrane {

// The text of a .d.ts file that declares `Native` with these types, and the globals of the start-up modules.
std::string WriteTypings(const OfferedTypes& types);

}  // namespace veltrane
