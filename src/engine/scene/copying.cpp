// Copies of scene objects, made from the class descriptions.

#include <unordered_map>

#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Copies a tree in two steps: first all objects and components, then the authored values. A
// reference to a part that comes later in the tree can thus already be pointed at its copy. The
// map lasts for one copy, so each takes a new Copier.
class Copier {
public:
    Ref<GameObject> Copy(const GameObject& original) {
        const Ref<GameObject> root = GameObject::CreateOutsideScene(original.GetName());
        CopyStructure(original, *root);
        for (const auto& [from, to] : components) CopyValues(*from, *to);
        return root;
    }

private:
    void CopyStructure(const GameObject& original, GameObject& copy) {
        copies[&original] = &copy;
        copy.SetActive(original.IsActiveSelf());
        copy.SetLayer(original.GetLayer());
        for (const auto& component : original.GetComponents()) {
            // A class that cannot be created is left out, and references to such a component keep
            // pointing at the original.
            if (!component->GetClass().create) continue;
            // The new object already has a transform. For the original's transform this returns
            // that one or swaps it for the kind needed, so there is never a second.
            Component& added = copy.AddComponent(component->GetClass());
            copies[component.Get()] = &added;
            components.emplace_back(component.Get(), &added);
        }
        for (const auto& child : original.GetChildren()) {
            CopyStructure(*child, GameObject::Create(child->GetName(), &copy));
        }
    }

    void CopyValues(Object& from, Object& to) { CopyProperties(from.GetClass(), &from, &to); }

    void CopyProperties(const ClassInfo& type, void* from, void* to) {
        if (type.base) CopyProperties(*type.base, from, to);
        for (const PropertyInfo& property : type.properties) {
            // Only authored values with a setter move over; run-time state starts afresh in the
            // copy.
            if (!(property.access & Authored) || property.isStatic || !property.set) continue;
            // Goes through a temporary, so that the setter sees references already redirected and
            // the original keeps its own.
            const Value value(*property.type);
            property.get(from, value.Get());
            Redirect(*property.type, value.Get());
            property.set(to, value.Get());
        }
    }

    // Points the references inside a value at the copies of their targets.
    void Redirect(const TypeInfo& type, void* value) {
        if (type.kind == Kind::Object) {
            // A target outside the copied tree is not in the map, so the copy shares it with the
            // original. Null stays null in the same way.
            const auto copy = copies.find(type.getObject(value));
            if (copy != copies.end()) type.setObject(value, copy->second);
        } else if (type.kind == Kind::Record) {
            // Source and target are the same record: each authored property is read, redirected
            // and written back in place.
            CopyProperties(type.classInfo(), value, value);
        } else if (type.element) {
            for (size_t index = 0; index < type.count(value); ++index)
                Redirect(*type.element, type.at(value, index));
        }
    }

    std::unordered_map<const Object*, Object*> copies;
    // Components only. Name, activity and layer of the objects are set while the structure is
    // built.
    std::vector<std::pair<Object*, Object*>> components;
};

// Inactive for now, so that the caller can place it before its components are created.
GameObject& PlaceInactiveCopy(const GameObject& original, Transform* parent) {
    if (original.IsDestroyed()) ThrowMissing(typeid(GameObject));
    const Ref<GameObject> copy = Copier().Copy(original);
    copy->SetName(original.GetName() + "(Clone)");
    // Undoes the activity that the copier took from the original's root. The callers restore it as
    // their last step.
    copy->SetActive(false);
    if (parent) {
        copy->GetTransform().SetParent(parent, false);
    } else {
        GameObject::EnterScene({&copy, 1});
    }
    // The local Ref ends here, so the copy must have its parent or its place in the scene by now.
    return *copy;
}

}  // namespace

GameObject& GameObject::Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
    GameObject& copy = PlaceInactiveCopy(original, parent);
    if (keepWorld) {
        const Transform& source = original.GetTransform();
        // Set after parenting, since the same world placement needs other local values under
        // another parent.
        copy.GetTransform().SetWorldPlacement(source.GetPosition(), source.GetRotation(),
                                              source.GetLossyScale());
    }
    // Last, so that OnCreate sees the final placement. A copy of an inactive original stays
    // inactive.
    copy.SetActive(original.IsActiveSelf());
    return copy;
}

GameObject& GameObject::InstantiateAt(const GameObject& original, Vector3 position, Quaternion rotation,
                                      Transform* parent) {
    GameObject& copy = PlaceInactiveCopy(original, parent);
    // World values, so they too must wait until the parent is set.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    copy.SetActive(original.IsActiveSelf());
    return copy;
}

}  // namespace veltrane::inline Engine
