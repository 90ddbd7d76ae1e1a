#include "engine/canvas/layout/layout_rebuilder.h"

#include <unordered_map>

#include "base/never_destroyed.h"
#include "base/scoped_value.h"
#include "engine/canvas/enabled_components.h"
#include "engine/scene/frame_loop.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// A size-change handler may dirty a layout again; what does not come to rest waits for the next frame.
constexpr int maxRoundsPerFrame = 8;

struct Queue {
    Queue() { FrameLoop::Add(Stage::Layout, &LayoutRebuilder::RebuildDirty); }

    std::vector<Handle<GameObject>> roots;
    std::unordered_map<const GameObject*, size_t> places;  // in `roots`
    const GameObject* rebuilding = nullptr;
    bool draining = false;
};

// Made at start-up, so that a layout first marked during the layout stage is not left out.
Queue& queue = NeverDestroyed<Queue>();

int DepthOf(const GameObject* object) { return object ? 1 + DepthOf(object->GetParent()) : 0; }

void MeasureTree(GameObject& object, Axis axis) {
    if (!HasEnabled<ChildLayoutController>(object)) return;
    for (const auto& child : std::vector(object.GetChildren())) {
        MeasureTree(*child, axis);
        // A group that leaves the sizes to its children needs them settled first.
        child->Notify<SelfLayoutController>([=](auto& controller) { controller.ApplyLayout(axis); });
    }
    object.Notify<ChildLayoutController>([=](auto& controller) { controller.MeasureLayout(axis); });
}

void ApplyTree(GameObject& object, Axis axis) {
    const auto apply = [=](LayoutController& controller) { controller.ApplyLayout(axis); };
    object.Notify<SelfLayoutController>(apply);
    if (!object.Notify<ChildLayoutController>(apply)) return;
    for (const auto& child : std::vector(object.GetChildren())) ApplyTree(*child, axis);
}

void Rebuild(GameObject& root) {
    // The sizes that the pass itself sets must not mark it again.
    const ScopedValue<const GameObject*> rebuilding(queue.rebuilding, &root);
    for (const Axis axis : {Horizontal, Vertical}) {
        MeasureTree(root, axis);
        ApplyTree(root, axis);
    }
}

}  // namespace

void MarkLayoutDirty(const Component& component) {
    const Transform* transform = component.GetComponent<Transform>();
    if (!transform) return;
    GameObject* root = &transform->GetGameObject();
    while (root->GetParent() && HasEnabled<ChildLayoutController>(*root->GetParent()))
        root = root->GetParent();
    if (root == queue.rebuilding || !HasEnabled<LayoutController>(*root)) return;

    const auto [place, isNew] = queue.places.try_emplace(root, queue.roots.size());
    if (isNew) queue.roots.emplace_back();
    // Also when listed: the entry may be that of a destroyed object at the same address.
    queue.roots[place->second] = root;
}

void LayoutRebuilder::Describe(Class<LayoutRebuilder>& type) {
    type.Method<&ForceRebuildLayoutImmediate>("ForceRebuildLayoutImmediate", {"layoutRoot"});
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform& root) {
    if (&root.GetGameObject() != queue.rebuilding) Rebuild(root.GetGameObject());
}

void LayoutRebuilder::RebuildDirty() {
    if (queue.draining) return;
    const ScopedValue draining(queue.draining, true);
    for (int round = 0; round < maxRoundsPerFrame && !queue.roots.empty(); ++round) {
        std::vector<Handle<GameObject>> roots = std::exchange(queue.roots, {});
        queue.places.clear();
        // An outer layout may resize an inner one.
        std::ranges::stable_sort(roots, {}, [](const auto& root) { return DepthOf(root.Get()); });
        for (const auto& root : roots) {
            if (root) Rebuild(*root);
        }
    }
}

LayoutSizes LayoutRebuilder::Measure(const GameObject& object, Axis axis) {
    // Ordered by priority first.
    using Answer = std::pair<int32_t, float>;
    constexpr Answer none{std::numeric_limits<int32_t>::min(), 0};
    Answer min = none, preferred = none, flexible = none;

    for (const auto& component : object.GetComponents()) {
        auto* source = dynamic_cast<LayoutSource*>(component.Get());
        if (!source || !component->IsActiveAndEnabled()) continue;
        const auto consider = [&](Answer& best, float size) {
            if (size >= 0) best = std::max(best, Answer{source->GetLayoutPriority(), size});
        };
        const LayoutSizes sizes = source->GetLayoutSizes(axis);
        consider(min, sizes.min);
        consider(preferred, sizes.preferred);
        consider(flexible, sizes.flexible);
    }
    return {min.second, std::max(min.second, preferred.second), flexible.second};
}

}  // namespace veltrane::inline Engine
