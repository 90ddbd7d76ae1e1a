/*
 * Lends out copies of a template's object and takes them back for reuse. CreateCopy prefers a
 * pooled copy to a new one, and Destroy returns it to the pool. The pool owns its copies, while a
 * copy refers to its template only by a handle, so the two do not keep each other alive.
 */
#include "ui/text/ui_text_sprite.h"

#include "base/text.h"

namespace veltrane {

void UITextSprite::SetAsParentSprite(RectTransform& templateRect) {
    rect = templateRect;
    name = ToUtf16(templateRect.GetName());
    size = templateRect.GetSizeDelta();
}

Ref<UITextSprite> UITextSprite::CreateCopy(Transform& newParent, float x, float y) {
    // The components of the copy may destroy the atlas, which owns this.
    const Ref<UITextSprite> self = this;
    while (!pool.empty() && !pool.front()->rect) pool.pop_front();

    Ref<UITextSprite> copy;
    if (!pool.empty()) {
        copy = std::move(pool.front());
        // Leaves the pool before SetParent, so that code run by the move cannot be handed the same
        // copy.
        pool.pop_front();
        copy->rect->SetParent(&newParent, false);
    } else if (rect) {
        copy = Make<UITextSprite>();
        copy->parent = rect->GetParent();
        copy->sourceSprite = this;
        copy->rect = RectTransform::Of(GameObject::Instantiate(rect->GetGameObject(), &newParent));
    }
    // Tested again, because the copy's object may have been destroyed during the move.
    if (copy && copy->rect) copy->rect->SetLocalPosition({x, y, 0});
    return copy;
}

void UITextSprite::Destroy() {
    if (MoveBack() && sourceSprite) {
        sourceSprite->pool.emplace_back(this);
    } else if (rect) {
        rect->GetGameObject().DestroyNow();
    }
}

bool UITextSprite::MoveBack() {
    if (!rect || !parent) return false;
    try {
        rect->SetParent(parent.Get(), false);
        return true;
    } catch (const Error&) {
        // The atlas is being destroyed together with the text.
        return false;
    }
}

}  // namespace veltrane
