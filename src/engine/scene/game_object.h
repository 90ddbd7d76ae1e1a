#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/logger.h"
#include "engine/scene/transform.h"

namespace veltrane::inline Engine {

// Whether a search also looks at inactive objects.
enum class Inactive { Skip, Include };

// A node of the scene. It owns its components and its children; the scene owns the top-level objects.
// A tree outside the scene (a template, or a copy in the making) is never active and belongs to whoever
// holds a Ref to its root.
class GameObject final : public EngineObject {
public:
    static void Describe(Class<GameObject>& type);

    // A new object in the tree of `parent`, or at the top of the scene.
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    static Ref<GameObject> CreateOutsideScene(std::string name);
    // Puts trees that were built outside into the scene, and only then creates their components.
    static void EnterScene(std::span<const Ref<GameObject>> roots);

    // Copies an object with its authored values and all below it. References within the original point
    // into the copy. The first form keeps the local placement unless told to keep that in the world.
    static GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr,
                                   bool keepWorld = false);
    static GameObject& InstantiateAt(const GameObject& original, Vector3 position, Quaternion rotation,
                                     Transform* parent = nullptr);

    // The first active object of that name or path; a leading "/" anchors the path at the top.
    static GameObject* Find(std::string_view path);
    // The first component of that class on an active object.
    template <class T>
    static T* FindComponent();
    static const std::vector<Ref<GameObject>>& GetRoots();
    // Changes whenever an object of the scene comes, goes, moves in the tree or is switched on or off.
    static uint64_t GetHierarchyRevision();

    ~GameObject() override;
    bool IsOwnedByScene() const override { return true; }

    Transform& GetTransform() const { return *transform; }
    GameObject* GetParent() const { return parent; }
    // Copy it before a walk that may change it.
    const std::vector<Ref<GameObject>>& GetChildren() const { return children; }
    // A child by name, or a descendant by a path with "/"; inactive ones too.
    GameObject* FindChild(std::string_view path) const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // 0 to 31.
    int32_t GetLayer() const { return layer; }
    void SetLayer(int32_t value);

    // Lets a top-level object survive scene loads.
    void KeepAcrossScenes() { keptAcrossScenes = true; }
    bool IsKeptAcrossScenes() const { return keptAcrossScenes; }

    // A transform of a derived class replaces the present one; otherwise the present one is the result.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(Attach(Make<T>()));
    }
    Component& AddComponent(const ClassInfo& type);
    // For a component that must be set up before its creation.
    Component& Attach(Ref<Component> component);

    // In the order added, the transform first.
    const std::vector<Ref<Component>>& GetComponents() const { return components; }
    Component* GetComponent(const ClassInfo& type) const;

    // In all of these, T may also be an interface.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (T* found = dynamic_cast<T*>(component.Get())) return found;
        }
        return nullptr;
    }
    template <class T>
    T& GetOrAddComponent() {
        T* found = GetComponent<T>();
        return found ? *found : AddComponent<T>();
    }
    // On this object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* object = this; object; object = object->parent) {
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // On this object or below it, depth first.
    template <class T>
    T* GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        T* found = GetComponent<T>();
        for (size_t index = 0; !found && index < children.size(); ++index) {
            if (children[index]->IsSearched(inactive))
                found = children[index]->GetComponentInChildren<T>(inactive);
        }
        return found;
    }
    // Appends to `found`.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, Inactive inactive = Inactive::Skip) const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.Get())) found.push_back(match);
        }
        for (const auto& child : children) {
            if (child->IsSearched(inactive)) child->GetComponentsInChildren(found, inactive);
        }
    }

    // Calls `visit` with each active and enabled T on this object, logging exceptions, and tells whether
    // there was one. The visits may add and destroy components.
    template <class T, class Visit>
    bool Notify(Visit visit) {
        if (!GetComponent<T>()) return false;
        bool reached = false;
        for (const auto& component : std::vector(components)) {
            T* listener = dynamic_cast<T*>(component.Get());
            if (!listener || !component->IsActiveAndEnabled()) continue;
            reached = true;
            Guarded([&] { visit(*listener); }, component.Get());
        }
        return reached;
    }

    // Calls the components' methods of that name that are described with `ByName` and take one text or
    // nothing. Tells whether there was one.
    bool CallByName(std::string_view methodName, std::string_view argument);

private:
    friend class Component;
    friend class FrameLoop;
    friend class Transform;

    explicit GameObject(std::string name);

    bool IsSearched(Inactive inactive) const { return activeSelf || inactive == Inactive::Include; }
    std::vector<Ref<GameObject>>* Siblings() const;
    void Link(GameObject* newParent);
    void Unlink();
    // Throws when the move is not allowed.
    void CheckNewParent(const GameObject* newParent) const;
    void AnnounceMove(GameObject* oldParent);
    void AnnounceChildrenChanged();
    void MoveAmongSiblings(size_t index);
    // Brings `activeInHierarchy` up to date for the tree, then runs the callbacks that this calls for.
    void RefreshActivity();
    void MarkActivity(std::vector<Ref<Component>>& affected);
    static void ReconcileAll(std::vector<Ref<Component>>& affected);
    // The created components of the active objects of this tree.
    void CollectLive(std::vector<Ref<Component>>& found) const;
    void Forget(const Component& component);
    void TearDown() override;

    GameObject* parent = nullptr;
    Ref<Transform> transform;  // also the first of `components`, but stays through the teardown
    std::vector<Ref<GameObject>> children;
    std::vector<Ref<Component>> components;
    int32_t layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isSceneRoot = false;
    bool keptAcrossScenes = false;
};

template <class T>
T* GameObject::FindComponent() {
    for (const auto& root : GetRoots()) {
        if (T* found = root->activeSelf ? root->GetComponentInChildren<T>() : nullptr) return found;
    }
    return nullptr;
}

inline Transform& Component::GetTransform() const { return GetGameObject().GetTransform(); }

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

}  // namespace veltrane::inline Engine
