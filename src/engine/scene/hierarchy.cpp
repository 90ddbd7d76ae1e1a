// The tree of scene objects: membership, look-up, activation and teardown.

#include <algorithm>

#include "base/never_destroyed.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {
namespace {

// Walks of the tree recurse, so its depth must not be up to scripts and layouts.
constexpr size_t maxDepth = 512;

struct Hierarchy {
    std::vector<Ref<GameObject>> roots;
    // Compare it for a difference only: one move can add several, as Unlink counts once and
    // MarkActivity once more for each object that switches.
    uint64_t revision = 0;
};

Hierarchy& TheHierarchy() { return NeverDestroyed<Hierarchy>(); }

// Takes the path one name at a time: for "a/b" it looks for an "a" here, then for "b" among its
// children. An "a" without a "b" does not end the search, as a later sibling may also be called
// "a".
GameObject* FindAmong(const std::vector<Ref<GameObject>>& objects, std::string_view path, Inactive inactive) {
    const size_t slash = path.find('/');
    for (const auto& object : objects) {
        if (object->GetName() != path.substr(0, slash)) continue;
        if (inactive == Inactive::Skip && !object->IsActiveSelf()) continue;
        if (slash == path.npos) return object.Get();
        if (GameObject* found = FindAmong(object->GetChildren(), path.substr(slash + 1), inactive))
            return found;
    }
    return nullptr;
}

// The path may start at any depth. A match at this level wins over a deeper one; after that each
// active object is searched to the bottom before the next.
GameObject* FindAnywhere(const std::vector<Ref<GameObject>>& objects, std::string_view path) {
    GameObject* found = FindAmong(objects, path, Inactive::Skip);
    for (size_t index = 0; !found && index < objects.size(); ++index) {
        if (objects[index]->IsActiveSelf()) found = FindAnywhere(objects[index]->GetChildren(), path);
    }
    return found;
}

size_t HeightOf(const GameObject& object) {
    size_t below = 0;
    for (const auto& child : object.GetChildren()) below = std::max(below, HeightOf(*child));
    return below + 1;
}

}  // namespace

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    const Ref<GameObject> object = CreateOutsideScene(std::move(name));
    object->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, false);
    if (!parent) EnterScene({&object, 1});
    return *object;
}

Ref<GameObject> GameObject::CreateOutsideScene(std::string name) { return new GameObject(std::move(name)); }

// All roots are linked and marked before the first component is reconciled, so callbacks in one
// tree already find the others in place and with their final activity.
void GameObject::EnterScene(std::span<const Ref<GameObject>> roots) {
    std::vector<Ref<Component>> affected;
    for (const auto& root : roots) {
        root->Link(nullptr);
        root->MarkActivity(affected);
    }
    ReconcileAll(affected);
}

GameObject* GameObject::Find(std::string_view path) {
    if (path.starts_with('/')) return FindAmong(GetRoots(), path.substr(1), Inactive::Skip);
    return FindAnywhere(GetRoots(), path);
}

const std::vector<Ref<GameObject>>& GameObject::GetRoots() { return TheHierarchy().roots; }

uint64_t GameObject::GetHierarchyRevision() { return TheHierarchy().revision; }

GameObject* GameObject::FindChild(std::string_view path) const {
    return FindAmong(children, path, Inactive::Include);
}

// Below an inactive parent this only records the wish: MarkActivity finds the effective state
// unchanged and stops.
void GameObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) != active) RefreshActivity();
}

// Null for the root of a tree outside the scene, which is in no list.
std::vector<Ref<GameObject>>* GameObject::Siblings() const {
    return parent ? &parent->children : isSceneRoot ? &TheHierarchy().roots : nullptr;
}

void GameObject::Link(GameObject* newParent) {
    // Unlink may drop the last other Ref to this object.
    const Ref<GameObject> self = this;
    Unlink();
    // Both fields must be set before Siblings(), which picks the list by them.
    parent = newParent;
    isSceneRoot = !newParent;
    Siblings()->push_back(self);
}

void GameObject::Unlink() {
    ++TheHierarchy().revision;
    // Taken before the fields are cleared, for the same reason as in Link.
    auto* siblings = Siblings();
    parent = nullptr;
    isSceneRoot = false;
    if (!siblings) return;
    // From the back, where teardown and short-lived objects find theirs at once.
    const auto self = std::find(siblings->rbegin(), siblings->rend(), static_cast<Object*>(this));
    // The base of a reverse iterator is one past its element: found at index 2, it points at 3.
    // The erase may release the object, so it comes last; Link holds a Ref of its own across it.
    siblings->erase(std::prev(self.base()));
}

// Adds the height of the moved tree to the number of its new ancestors. A tree of height 3 fits
// below a parent at depth 509, making 512, but not below one at depth 510. A null parent skips the
// loop.
void GameObject::CheckNewParent(const GameObject* newParent) const {
    if (IsBeingDestroyed()) throw Error("cannot move " + GetName() + ", which is being destroyed");
    size_t depth = HeightOf(*this);
    for (const GameObject* ancestor = newParent; ancestor; ancestor = ancestor->parent) {
        if (ancestor == this) throw Error("cannot put " + GetName() + " below itself");
        if (ancestor->IsBeingDestroyed())
            throw Error("cannot put " + GetName() + " below a destroyed object");
        if (++depth > maxDepth) throw Error("cannot put " + GetName() + " so deep in the hierarchy");
    }
}

void GameObject::AnnounceMove(GameObject* oldParent) {
    std::vector<Ref<Component>> moved;
    // Collected before the refresh, while the flags still tell of the old place, so components
    // that the refresh creates get no OnParentChanged.
    CollectLive(moved);
    // The callbacks below may destroy either parent, so each is tested again before use.
    const Handle<GameObject> parents[] = {oldParent, parent};
    RefreshActivity();
    for (const auto& component : moved) {
        if (component) Guarded([&] { component->OnParentChanged(); }, component.Get());
    }
    for (const auto& changed : parents) {
        if (changed) changed->AnnounceChildrenChanged();
    }
}

void GameObject::AnnounceChildrenChanged() {
    if (!activeInHierarchy) return;
    for (const auto& component : std::vector(components)) {
        if (component && component->created)
            Guarded([&] { component->OnChildrenChanged(); }, component.Get());
    }
}

// The index counts with the object already taken out: in a, b, c, d, moving a to 2 gives b, c, a,
// d. Anything past the end means last.
void GameObject::MoveAmongSiblings(size_t index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    const Ref<GameObject> self = this;
    std::erase(*siblings, self);
    siblings->insert(siblings->begin() + std::min(index, siblings->size()), self);
    ++TheHierarchy().revision;
    if (parent) parent->AnnounceChildrenChanged();
}

void GameObject::RefreshActivity() {
    std::vector<Ref<Component>> affected;
    MarkActivity(affected);
    ReconcileAll(affected);
}

// Only sets flags and collects; no callback runs until the whole tree is consistent. The parent's
// flag is written before the children read it. Where nothing changes the walk stops, since the
// activity below depends only on this flag and the children's own.
void GameObject::MarkActivity(std::vector<Ref<Component>>& affected) {
    const bool active =
        activeSelf && !IsBeingDestroyed() && (parent ? parent->activeInHierarchy : isSceneRoot);
    if (std::exchange(activeInHierarchy, active) == active) return;
    ++TheHierarchy().revision;
    affected.insert(affected.end(), components.begin(), components.end());
    for (const auto& child : children) child->MarkActivity(affected);
}

void GameObject::ReconcileAll(std::vector<Ref<Component>>& affected) {
    const auto order = [](const Ref<Component>& component) { return component->GetExecutionOrder(); };
    // Stable, so that equal orders keep the sequence of the tree: orders 0, -5, 0 run as -5, then
    // the two 0s, parent first.
    if (!std::ranges::is_sorted(affected, {}, order)) std::ranges::stable_sort(affected, {}, order);
    for (const auto& component : affected) {
        // Read anew for each component, as an earlier callback in this loop may have switched the
        // object or taken the component off its owner.
        if (component->owner && !component->owner->activeInHierarchy) component->StopAllRoutines();
        component->Reconcile();
    }
}

void GameObject::CollectLive(std::vector<Ref<Component>>& found) const {
    if (!activeInHierarchy) return;
    std::ranges::copy_if(components, back_inserter(found),
                         [](const auto& component) { return component->created; });
    for (const auto& child : children) child->CollectLive(found);
}

void GameObject::TearDown() {
    // Switches off the whole tree first, so those callbacks run while every component and child is
    // still in place.
    RefreshActivity();
    // Components go before the children, so that they still find them; the transform goes last.
    for (const auto& component : std::vector(components)) {
        if (component != transform.Get()) component->DestroyNow();
    }
    // Reads the list afresh each time, because a child's teardown takes it out and its callbacks
    // may change the rest.
    while (!children.empty()) {
        const Ref<GameObject> child = children.back();
        child->DestroyNow();
        // Still here when it was the child's own teardown that destroyed us.
        if (child->parent == this) child->Unlink();
    }
    transform->DestroyNow();

    // Unlink clears `parent`, so it is saved for the announcement, which comes when the parent no
    // longer lists this object.
    GameObject* oldParent = parent;
    Unlink();
    if (oldParent) oldParent->AnnounceChildrenChanged();
}

}  // namespace veltrane::inline Engine
