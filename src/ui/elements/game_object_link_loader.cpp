/*
 * Waits one frame, clones the source below this object unless an earlier run has done so, and
 * gives the renderers found there one sorting order based on the enclosing canvas. Later enables
 * reuse the clone and only work out the order again.
 */
#include "ui/elements/game_object_link_loader.h"

#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/world/renderers/renderer.h"
#include "reflect/class.h"

namespace veltrane {

void GameObjectLinkLoader::Describe(Class<GameObjectLinkLoader>& type) {
    type.Base<Component>();
    type.Field<&GameObjectLinkLoader::source>("source", Authored);
    type.Field<&GameObjectLinkLoader::layerAdd>("layerAdd", Authored);
}

Routine GameObjectLinkLoader::Link() {
    co_await NextFrame();
    if (!clonedObj) clonedObj = source ? CloneSource() : GetGameObject();
    if (layerAdd < 0 || !clonedObj) co_return;
    const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
    if (!canvas) co_return;

    std::vector<Renderer*> renderers;
    // Inactive children are included, so a part that is switched on later already has the right
    // order.
    clonedObj->GetComponentsInChildren(renderers, Inactive::Include);
    // With a canvas order of 10 and a layerAdd of 5, each renderer gets 15, whatever its own order
    // was. Adding in double keeps the sum from overflowing an integer.
    const int32_t order = ToInt(static_cast<double>(canvas->GetSortingOrder()) + layerAdd);
    for (Renderer* renderer : renderers) renderer->sortingOrder = order;
}

GameObject& GameObjectLinkLoader::CloneSource() const {
    GameObject& clone = GameObject::Instantiate(*source, &GetTransform());
    clone.GetTransform().SetLocalPosition({});
    clone.GetTransform().SetLocalScale(Vector3(1));
    return clone;
}

}  // namespace veltrane
