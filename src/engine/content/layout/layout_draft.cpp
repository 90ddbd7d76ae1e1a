#include "engine/content/layout/layout_draft.h"

#include <nlohmann/json.hpp>

namespace veltrane::inline Engine {
namespace {

// The top node of a scene stands for the scene itself, unless it has what only an object can have.
bool OnlyListsChildren(const Json& node) {
    const auto children = node.find("children");
    const auto components = node.find("components");
    const bool hasEmptyComponents = components != node.end() && *components == Json::array();
    return children != node.end() && children->is_array() &&
           node.size() == 1 + node.count("name") + hasEmptyComponents;
}

}  // namespace

std::vector<Ref<EngineObject>> PrefabDraft::Create() {
    tree.AddRoot(*json);
    return {tree.GetRoots().front()};
}

std::vector<Ref<GameObject>> SceneDraft::Build(const AssetFinder& find) const {
    LayoutTree tree(file);
    if (OnlyListsChildren(*json)) {
        for (const Json& node : json->at("children")) tree.AddRoot(node);
    } else {
        tree.AddRoot(*json);
    }
    tree.Fill(find);
    return tree.GetRoots();
}

}  // namespace veltrane::inline Engine
