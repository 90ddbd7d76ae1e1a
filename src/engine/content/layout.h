#pragma once

#include <string>
#include <string_view>

#include "engine/content/bundle/asset_draft.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

// Builds the template that a layout describes (see docs/content.md), outside the scene;
// GameObject::Instantiate makes a live copy of it. Assets come from the loaded bundles unless `find` is
// given. A fault throws an Error that names `file` and the place.
Ref<GameObject> BuildLayout(std::string_view json, const std::string& file = "layout",
                            const AssetFinder& find = nullptr);

}  // namespace veltrane::inline Engine
