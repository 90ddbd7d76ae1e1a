#pragma once

#include <string>

#include "script/offered_types.h"

namespace veltrane {

// A Markdown page on every component that a layout can add: its authored fields, written as a layout writes
// them, their values on a fresh instance, and what of it scripts reach when they are offered `types`.
// Components are created to read their defaults, so the scene must be free for that.
std::string WriteComponentReference(const OfferedTypes& types);

}  // namespace veltrane
