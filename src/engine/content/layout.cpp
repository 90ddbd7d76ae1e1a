/*
 * Builds a template from JSON in two steps: Create makes the objects, then Link reads their
 * values, by which time each object that a reference may name exists.
 */
#include "engine/content/layout.h"

#include "engine/content/asset_bundle.h"
#include "engine/content/layout/layout_draft.h"

namespace veltrane::inline Engine {

Ref<GameObject> BuildLayout(std::string_view json, const std::string& file, const AssetFinder& find) {
    const AssetFinder findLoaded = [](const std::string& path, const ClassInfo& type) {
        return &AssetBundle::FindLoaded(path, type);
    };
    PrefabDraft draft(file, json);
    const Ref<GameObject> root = static_cast<GameObject*>(draft.Create().front().Get());
    draft.Link(find ? find : findLoaded);
    return root;
}

}  // namespace veltrane::inline Engine
