#pragma once

#include <string_view>

#include "engine/scene/engine_object.h"

namespace veltrane::inline Engine {

// The engine's own mesh, material or shader of that name, or null.
EngineObject* FindStockAsset(std::string_view name, const ClassInfo& type);

}  // namespace veltrane::inline Engine
