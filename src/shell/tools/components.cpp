#include "engine/canvas/canvas.h"
#include "engine/canvas/events/graphic_raycaster.h"
#include "engine/canvas/outline.h"
#include "engine/canvas/text.h"
#include "engine/world/animator.h"
#include "engine/world/physics/collider_2d.h"
#include "engine/world/physics/rigidbody.h"
#include "engine/world/renderers/renderer.h"
#include "fx/effects/lum_auto_deactiver.h"
#include "reflect/class.h"
#include "shell/tools/tools.h"
#include "ui/graphics/ui_raycaster.h"

namespace veltrane::Game {
namespace {

Component& GetOrAddComponent(const ClassInfo& type, GameObject& object) {
    Component* found = object.GetComponent(type);
    return found ? *found : object.AddComponent(type);
}

void AddComponentNoRet(GameObject& object, const ClassInfo& type) { object.AddComponent(type); }
GraphicRaycaster& AddGraphicRaycaster(GameObject& object) { return object.AddComponent<GraphicRaycaster>(); }
GraphicRaycaster* GetGraphicRaycaster(const GameObject& object) {
    return object.GetComponent<GraphicRaycaster>();
}
void AddUIRaycaster(GameObject& object) { object.AddComponent<UIRaycaster>(); }

bool IsAnimatorPlaying(const Animator& animator, int32_t layer, std::string_view name) {
    return animator.IsActiveAndEnabled() && animator.IsInState(name, layer);
}

float GetAnimLength(const Animator& animator, std::string_view name) {
    const AnimationClip* clip = animator.FindClip(name);
    return clip ? clip->length : -1;
}

void AutoDeactiveGameObject(GameObject& object, float time) {
    const Ref<LumAutoDeactiver> present = object.GetComponent<LumAutoDeactiver>();
    // A new one starts its countdown as it is attached, so it must have its time by then.
    const Ref<LumAutoDeactiver> deactiver = present ? present : Make<LumAutoDeactiver>();
    deactiver->lifeTime = time;
    if (!present) object.Attach(deactiver);
}

float GetAutoDeactiveTime(const GameObject& object, float fallback) {
    const auto* deactiver = object.GetComponent<LumAutoDeactiver>();
    return deactiver ? deactiver->lifeTime : fallback;
}

void BindHingeJoint(const GameObject& child, const GameObject& target) {
    if (auto* joint = child.GetComponent<HingeJoint>())
        joint->connectedBody = target.GetComponent<Rigidbody>();
}

// Visits every T of the tree, active or not, without allocating.
template <class T, class Visit>
void ForEachInTree(const GameObject& root, Visit visit) {
    static std::vector<T*> spare;
    // Taken out for the walk, because a visit may run a script that comes back here.
    std::vector<T*> found = std::move(spare);
    found.clear();
    root.GetComponentsInChildren(found, Inactive::Include);
    for (T* component : found) {
        if (!component->IsDestroyed()) visit(*component);
    }
    spare = std::move(found);
}

void SetSortingOrder(const GameObject& root, int32_t order) {
    ForEachInTree<Renderer>(root, [=](Renderer& renderer) { renderer.sortingOrder = order; });
}

template <class Having>
void SetLayerOfThose(const GameObject& root, int32_t layer) {
    ForEachInTree<Having>(root, [=](Having& component) { component.GetGameObject().SetLayer(layer); });
}

void SetUIMaterial(const GameObject& object, Material* imageMaterial, Material* textMaterial,
                   bool includeChildren) {
    const auto apply = [=](MaskableGraphic& graphic) {
        const bool isText = dynamic_cast<Text*>(&graphic);
        graphic.SetMaterial(isText ? textMaterial : imageMaterial);
        if (auto* outline = isText ? graphic.GetComponent<Outline>() : nullptr)
            outline->SetEnabled(!textMaterial);
    };
    if (includeChildren) return ForEachInTree<MaskableGraphic>(object, apply);
    auto* graphic = object.GetComponent<MaskableGraphic>();
    if (!graphic) throw Error(object.GetName() + " has no UI graphic");
    apply(*graphic);
}

int32_t GetComponentLayer(const Component& component) { return component.GetGameObject().GetLayer(); }

int32_t GetCanvasSortingOrder(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->GetSortingOrder() : 0;
}

}  // namespace

void Tools::DescribeComponents(Class<Tools>& type) {
    type.Method<&GetOrAddComponent>("GetComponent", {"componentType", "object"});
    type.Method<&AddComponentNoRet>("AddComponentNoRet", {"object", "componentType"});
    type.Method<&AddGraphicRaycaster>("AddGraphicRaycaster", {"object"});
    type.Method<&GetGraphicRaycaster>("GetGraphicRaycaster", {"object"});
    type.Method<&AddUIRaycaster>("AddUIRaycaster", {"object"});
    type.Method<&IsAnimatorPlaying>("isAnimatorPlaying", {"animator", "layer", "name"});
    type.Method<&GetAnimLength>("GetAnimLength", {"animator", "name"});
    type.Method<&AutoDeactiveGameObject>("AutoDeactiveGameObject", {"object", "time"});
    type.Method<&GetAutoDeactiveTime>("GetAutoDeactiveTime", {"object", "fallback"});
    type.Method<&BindHingeJoint>("BindHingeJoint", {"child", "target"});

    type.Method<&SetSortingOrder>("SetSortingOrder", {"root", "order"});
    type.Method<&SetLayerOfThose<Renderer>>("SetRendererLayer", {"root", "layer"});
    type.Method<&SetLayerOfThose<Transform>>("SetLayer", {"root", "layer"});
    type.Method<&SetLayerOfThose<Collider2D>>("SetCollider2DLayer", {"root", "layer"});
    type.Method<&SetUIMaterial>("SetUIMaterial",
                                {"object", "imageMaterial", "textMaterial", "includeChildren"});
    type.Method<&GetComponentLayer>("GetComponentLayer", {"component"});
    type.Method<&GetCanvasSortingOrder>("GetCanvasSortingOrder", {"object"});
}

}  // namespace veltrane::Game
