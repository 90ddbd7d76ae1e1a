/*
 * Builds scene objects, keeps their list of components and offers both to scripts. Every added
 * component passes through Attach, which sets its owner before any callback runs and keeps the
 * object at exactly one transform, first in the list. Lookups go through that list in order and
 * match by class description, so a base class finds derived components too. The list holds the
 * references, while a component's pointer back to its owner is plain and must be cleared when
 * either goes.
 */
#include "engine/scene/game_object.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

GameObject& CreateUnnamed() { return GameObject::Create("New Game Object"); }
GameObject& CreateNamed(std::string name) { return GameObject::Create(std::move(name)); }
GameObject& CopyToTop(const GameObject& original) { return GameObject::Instantiate(original); }
GameObject& CopyUnder(const GameObject& original, Transform* parent) {
    return GameObject::Instantiate(original, parent);
}

std::vector<Component*> ComponentsInChildren(const GameObject& root, const ClassInfo& type,
                                             bool includeInactive) {
    std::vector<Component*> found;
    // Asks for plain components, since the class is known only at run time, and filters them
    // afterwards.
    root.GetComponentsInChildren(found, includeInactive ? Inactive::Include : Inactive::Skip);
    std::erase_if(found, [&](const Component* component) { return !component->GetClass().IsA(type); });
    return found;
}

Component* ComponentInChildren(const GameObject& root, const ClassInfo& type) {
    const auto found = ComponentsInChildren(root, type, false);
    return found.empty() ? nullptr : found.front();
}

Component* ComponentInParent(const GameObject& start, const ClassInfo& type) {
    // Starts with the object itself and does not ask whether it or its ancestors are active.
    for (const GameObject* object = &start; object; object = object->GetParent()) {
        if (Component* found = object->GetComponent(type)) return found;
    }
    return nullptr;
}

}  // namespace

void GameObject::Describe(Class<GameObject>& type) {
    type.Base<EngineObject>();
    type.Factory<&CreateUnnamed>();
    type.Factory<&CreateNamed>({"name"});
    type.Method<&Find>("Find", {"name"});
    type.Method<&CopyToTop>("Instantiate", {"original"});
    type.Method<&CopyUnder>("Instantiate", {"original", "parent"});
    type.Method<&Instantiate>("Instantiate", {"original", "parent", "worldPositionStays"});
    type.Property<&GameObject::GetTransform>("transform");
    type.Property<&GameObject::IsActiveSelf>("activeSelf");
    type.Property<&GameObject::IsActiveInHierarchy>("activeInHierarchy");
    type.Property<&GameObject::GetLayer, &GameObject::SetLayer>("layer");
    type.Method<&GameObject::SetActive>("SetActive", {"value"});
    type.Method<&GameObject::KeepAcrossScenes>("KeepAcrossScenes");
    // The cast picks the overload that takes a class description.
    type.Method<static_cast<Component& (GameObject::*)(const ClassInfo&)>(&GameObject::AddComponent)>(
        "AddComponent", {"type"});
    type.Method<static_cast<Component* (GameObject::*)(const ClassInfo&) const>(&GameObject::GetComponent)>(
        "GetComponent", {"type"});
    type.Extension<&ComponentInChildren>("GetComponentInChildren", {"type"});
    type.Extension<&ComponentsInChildren>("GetComponentsInChildren", {"type", "includeInactive"});
    type.Extension<&ComponentInParent>("GetComponentInParent", {"type"});
}

GameObject::GameObject(std::string name) : transform(Make<Transform>()) {
    SetName(std::move(name));
    // Set by hand, because Attach compares with a transform that must already exist. The first
    // transform therefore gets no OnAttached here.
    transform->owner = this;
    components.push_back(transform);
}

// Only a tree outside the scene ends without a teardown. Its parts may be held elsewhere.
GameObject::~GameObject() {
    // A component held elsewhere then throws when asked for its object, instead of following a
    // dead pointer.
    for (const auto& component : components) component->owner = nullptr;
    for (const auto& child : children) child->parent = nullptr;
}

void GameObject::SetLayer(int32_t value) {
    if (value < 0 || value > 31) throw Error("a layer is a number from 0 to 31");
    layer = value;
}

Component& GameObject::AddComponent(const ClassInfo& type) {
    // The check also makes the static_cast below valid. Abstract classes and other objects end
    // here.
    if (!type.create || !type.IsA(ClassOf<Component>())) {
        throw Error(type.name + " is not a component that can be added");
    }
    return Attach(static_cast<Component*>(type.create().Get()));
}

Component& GameObject::Attach(Ref<Component> component) {
    if (IsBeingDestroyed())
        throw Error("cannot add a component to " + GetName() + ", which is being destroyed");
    if (auto* replacement = dynamic_cast<Transform*>(component.Get())) {
        // The present transform is already of the wanted kind or derived from it, so it stays and
        // the new one is dropped.
        if (transform->GetClass().IsA(replacement->GetClass())) return *transform;
        // The order matters. A transform that is still its object's own takes the whole object
        // with it when destroyed, so the new one must be in place before the old one goes. The
        // local Ref keeps the old one for TakeOver.
        const Ref<Transform> old = std::exchange(transform, replacement);
        components.front() = component;
        component->owner = this;
        // Needs both transforms alive, so it comes before DestroyNow.
        replacement->TakeOver(*old);
        old->DestroyNow();
    } else {
        components.push_back(component);
        component->owner = this;
    }
    // Before Reconcile, so that another transform asked for here is in place when OnCreate runs.
    component->OnAttached();
    component->Reconcile();
    return *component;
}

Component* GameObject::GetComponent(const ClassInfo& type) const {
    for (const auto& component : components) {
        // The first match wins. Asking for Component itself gives the transform, as that stands
        // first.
        if (component->GetClass().IsA(type)) return component.Get();
    }
    return nullptr;
}

bool GameObject::CallByName(std::string_view methodName, std::string_view argument) {
    bool reached = false;
    // Goes through a copy, because a called method may add or remove components. One that is
    // destroyed on the way is skipped.
    for (const auto& component : std::vector(components)) {
        const MethodInfo* method = component ? component->GetClass().FindMethod(methodName, ByName) : nullptr;
        // A method fits if it returns nothing and takes either no parameter or one text. Others
        // are passed over without an error.
        if (!method || method->signature->result.type) continue;
        const auto parameters = method->signature->parameters;
        if (parameters.size() > 1 || (!parameters.empty() && parameters[0].type->kind != Kind::Text))
            continue;

        // Made anew for each component, so that a method which changes its text does not affect
        // the next.
        std::string text(argument);
        void* const arguments[] = {&text};
        Object* self = component.Get();
        Guarded([&] { method->call(self, arguments, nullptr); }, self);
        // Set even if the method threw: the result says that a fitting method was found, not that
        // it succeeded.
        reached = true;
    }
    return reached;
}

void GameObject::Forget(const Component& component) {
    // Drops the object's reference. After a change of transform the old one is no longer in the
    // list, and nothing is removed.
    std::erase_if(components, [&](const Ref<Component>& held) { return held == &component; });
}

}  // namespace veltrane::inline Engine
