#pragma once

#include <glm/gtx/string_cast.hpp>
#include <gmock/gmock.h>

#include <string>

#include "engine/content/layout.h"
#include "engine/world/camera.h"

namespace veltrane::test {

// A live copy of a template with these components and children, each a JSON list without its brackets.
// `assets` are found under their names.
inline GameObject& Spawn(const std::string& components, const std::string& children = "",
                         const std::vector<Ref<EngineObject>>& assets = {}) {
    const AssetFinder find = [&](const std::string& path, const ClassInfo&) {
        const auto found =
            std::ranges::find(assets, path, [](const auto& asset) { return asset->GetName(); });
        if (found == assets.end()) throw Error("no asset is named " + path);
        return found->Get();
    };
    const std::string json =
        R"({"name": "Thing", "components": [)" + components + R"(], "children": [)" + children + "]}";
    return GameObject::Instantiate(*BuildLayout(json, "thing.prefab", find));
}

template <class T>
T& SpawnAs(const std::string& components, const std::string& children = "",
           const std::vector<Ref<EngineObject>>& assets = {}) {
    return *Handle<T>(Spawn(components, children, assets).GetComponent<T>());
}

template <class T>
Ref<T> Named(std::string name, Ref<T> asset) {
    asset->SetName(std::move(name));
    return asset;
}

// Looks at the origin from 10 units before it, and sees 5 units up and down.
inline Camera& SpawnCamera(const std::string& moreComponents = "",
                           const std::vector<Ref<EngineObject>>& assets = {}) {
    return SpawnAs<Camera>(
        R"({"type": "Transform", "localPosition": [0, 0, -10]}, {"type": "Camera", "orthographic": true})" +
            (moreComponents.empty() ? "" : "," + moreComponents),
        "", assets);
}

template <int size>
testing::AssertionResult Near(glm::vec<size, float> actual,
                              std::type_identity_t<glm::vec<size, float>> expected, float tolerance = 1e-3f) {
    if (glm::distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << glm::to_string(actual) << " is not " << glm::to_string(expected);
}

}  // namespace veltrane::test
