#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/layout/value_reader.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

// The objects and components of one layout, outside the scene. The JSON must outlive it.
class LayoutTree {
public:
    explicit LayoutTree(std::string file) : file(std::move(file)) {}

    // Makes a top-level object with all below it, but sets no property yet.
    void AddRoot(const Json& node);
    // Sets the properties: those of all transforms, parents first, then the others.
    void Fill(const AssetFinder& find) const;

    const std::vector<Ref<GameObject>>& GetRoots() const { return roots; }

private:
    struct Part {
        Handle<GameObject> owner;
        Handle<Component> component;  // missing for a transform, which a later component may replace
        const ClassInfo* type;
        const Json* json;
    };

    void Build(const Json& node, GameObject& object);
    void AddComponent(const Json& json, GameObject& owner);
    void Fill(const Part& part, Object& target, const AssetFinder& find) const;
    Object* Resolve(const std::string& reference, const ClassInfo& type, GameObject& from,
                    const AssetFinder& find) const;
    GameObject& FindObject(const std::string& path, GameObject& from) const;

    std::string file;
    std::vector<Ref<GameObject>> roots;
    std::vector<Part> transforms;
    std::vector<Part> components;
    std::unordered_multimap<std::string, Handle<GameObject>> objectsByName;
};

}  // namespace veltrane::inline Engine
