/*
 * Turns layout nodes into game objects in two passes. AddRoot builds the objects with their
 * components and notes the JSON of each component as a Part; Fill then reads the values, so a
 * reference may name an object that comes later in the layout. Resolve decides whether a reference
 * means an asset, a part of a prefab or an object of this layout, and FindObject searches the
 * latter by path. The parts point into the JSON given to AddRoot, which must therefore outlive the
 * last Fill.
 */
#include "engine/content/layout/layout_tree.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "engine/content/bundle/bundle_format.h"
#include "engine/content/content_error.h"

namespace veltrane::inline Engine {
namespace {

std::string PathOf(const GameObject& object) {
    return (object.GetParent() ? PathOf(*object.GetParent()) + "/" : "") + object.GetName();
}

void CheckNode(const Json& node) {
    if (!node.is_object()) throw Error(fmt::format("expected an object, found {}", node.type_name()));
    for (auto member = node.begin(); member != node.end(); ++member) {
        const std::string& key = member.key();
        const auto expect = [&](bool holds, std::string_view what) {
            if (!holds) throw Error(fmt::format("\"{}\" must be {}", key, what));
        };
        if (key == "name") {
            expect(member->is_string(), "a text");
        } else if (key == "active") {
            expect(member->is_boolean(), "true or false");
        } else if (key == "layer") {
            // The unsigned test refuses -1 and 2.5 before the value is fetched.
            expect(member->is_number_unsigned() && member->get<uint64_t>() < 32, "a number from 0 to 31");
        } else if (key == "components" || key == "children") {
            expect(member->is_array(), "an array");
        } else {
            throw Error(fmt::format("unknown field \"{}\"", key));
        }
    }
}

const Json& ListIn(const Json& node, const char* key) {
    // Iterating over a null Json yields nothing, so a missing list acts as an empty one.
    static const Json none;
    const auto found = node.find(key);
    return found == node.end() ? none : *found;
}

// Tolerates a node of the wrong type, because the object is created and named before CheckNode
// runs. The fault can then tell the object's path.
std::string NameIn(const Json& node, const std::string& fallback) {
    const auto name = node.find("name");
    return name != node.end() && name->is_string() ? name->get<std::string>() : fallback;
}

// Gives the object itself if `type` is GameObject or a base of it, otherwise its one component of
// that type. None or several is an error, so a reference never depends on the order of components.
Object& PartOf(GameObject& object, const ClassInfo& type) {
    if (ClassOf<GameObject>().IsA(type)) return object;
    Component* found = nullptr;
    for (const auto& component : object.GetComponents()) {
        if (!component->GetClass().IsA(type)) continue;
        if (found) throw Error(fmt::format("{} has more than one {}", PathOf(object), type.ShortName()));
        found = component.Get();
    }
    if (!found) throw Error(fmt::format("{} has no {}", PathOf(object), type.ShortName()));
    return *found;
}

}  // namespace

void LayoutTree::AddRoot(const Json& node) {
    Build(node, *roots.emplace_back(GameObject::CreateOutsideScene(NameIn(node, AssetNameOf(file)))));
}

void LayoutTree::Build(const Json& node, GameObject& object) {
    // Indexed by the last name of a path, which is where FindObject starts.
    objectsByName.emplace(object.GetName(), object);
    // Covers this node but not its children, whose faults would otherwise be wrapped again at each
    // level above them.
    try {
        CheckNode(node);
        object.SetActive(node.value("active", true));
        object.SetLayer(node.value("layer", 0));
        for (const Json& component : ListIn(node, "components")) AddComponent(component, object);
    } catch (const std::exception& fault) {
        throw ContentError(file + ": " + PathOf(object), fault.what());
    }
    for (const Json& child : ListIn(node, "children"))
        Build(child, GameObject::Create(NameIn(child, "GameObject"), &object));
}

void LayoutTree::AddComponent(const Json& json, GameObject& owner) {
    const ClassInfo& type = ReadClass(json, ClassOf<Component>());
    Component& component = owner.AddComponent(type);
    if (type.IsA(ClassOf<Transform>())) {
        // Fill asks the owner for its transform, so no component is kept here.
        transforms.push_back({owner, nullptr, &type, &json});
    } else {
        components.push_back({owner, component, &type, &json});
    }
}

void LayoutTree::Fill(const AssetFinder& find) const {
    // Transforms go first, so the setters of other components meet transforms that already have
    // their authored values.
    for (const Part& part : transforms) Fill(part, part.owner->GetTransform(), find);
    for (const Part& part : components) Fill(part, *part.component, find);
}

void LayoutTree::Fill(const Part& part, Object& target, const AssetFinder& find) const {
    ValueReader reader(file, [&](const std::string& reference, const ClassInfo& type) {
        return Resolve(reference, type, *part.owner, find);
    });
    reader.ReadInto(target, *part.type, *part.json,
                    fmt::format("{}: {}", PathOf(*part.owner), part.type->ShortName()));
}

Object* LayoutTree::Resolve(const std::string& reference, const ClassInfo& type, GameObject& from,
                            const AssetFinder& find) const {
    const bool wantsComponent = type.IsA(ClassOf<Component>());
    if (!wantsComponent && !ClassOf<GameObject>().IsA(type)) return find(reference, type);

    // "Door/Handle:Light" asks for the Light of Door/Handle. If no class has the name after the
    // last colon, the whole text is the path, so object names may contain colons.
    const size_t colon = reference.rfind(':');
    const ClassInfo* named =
        colon == std::string::npos ? nullptr : ClassRegistry::Find(reference.substr(colon + 1));
    if (named && !named->IsA(type))
        throw Error(fmt::format("a {} is not a {}", named->ShortName(), type.ShortName()));
    const ClassInfo& wanted = named ? *named : type;
    const std::string path = named ? reference.substr(0, colon) : reference;

    if (!HasAssetExtension(path)) return &PartOf(FindObject(path, from), wanted);
    if (!wanted.IsA(ClassOf<Component>())) return find(path, wanted);
    // A component of a prefab is reached through its root object, so the asset is looked up as a
    // GameObject.
    EngineObject* prefab = find(path, ClassOf<GameObject>());
    return prefab ? &PartOf(static_cast<GameObject&>(*prefab), wanted) : nullptr;
}

// Finds the one object that fits a path. "../Door/Handle" from Room/Lamp starts at Room and wants
// a Handle whose parent is a Door directly in Room. "/Door" must be a root, and a plain "Door" may
// lie at any depth.
GameObject& LayoutTree::FindObject(const std::string& path, GameObject& from) const {
    const auto dangling = [&] { return Error(fmt::format("the layout has no object \"{}\"", path)); };

    // Leading "." and ".." elements give the object that the rest of the path starts at.
    GameObject* start = nullptr;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::string_view step = rest.substr(0, rest.find('/'));
        if (step != "." && step != "..") break;
        if (!start) start = &from;
        if (step == "..") start = start->GetParent();
        if (!start) throw dangling();
        // Drops the step and its slash; the last step has no slash, hence the limit.
        rest.remove_prefix(std::min(step.size() + 1, rest.size()));
    }
    if (start && rest.empty()) return *start;
    const bool startsAtTop = !start && rest.starts_with('/');
    if (startsAtTop) rest.remove_prefix(1);

    const std::vector<std::string> names = Split(rest, '/');
    const auto matches = [&](const GameObject* object) {
        for (auto name = names.rbegin(); name != names.rend(); ++name, object = object->GetParent()) {
            // A null object means that the chain of parents is shorter than the path.
            if (!object || object->GetName() != *name) return false;
        }
        // `object` is now the parent of the first name. For a path from the top `start` is null,
        // so this asks that there be no parent.
        return (!start && !startsAtTop) || object == start;
    };

    GameObject* found = nullptr;
    for (auto [next, end] = objectsByName.equal_range(names.back()); next != end; ++next) {
        if (!matches(next->second.Get())) continue;
        // The search goes on after a match, so that a second one is reported instead of the choice
        // falling to chance.
        if (found) {
            throw Error(fmt::format("\"{}\" is ambiguous: it fits {} and {}", path, PathOf(*next->second),
                                    PathOf(*found)));
        }
        found = next->second.Get();
    }
    if (!found) throw dangling();
    return *found;
}

}  // namespace veltrane::inline Engine
