#pragma once

#include <deque>
#include <string>

#include "engine/canvas/rect_transform.h"

namespace veltrane {

// An inline picture of rich text: a template, which is a child of a UITextAtlas, or a copy of one.
class UITextSprite final : public Object {
public:
    // Makes this the template of that object, with its present name and size.
    void SetAsParentSprite(RectTransform& templateRect);

    const std::u16string& GetName() const { return name; }
    Vector2 GetSize() const { return size; }

    // Of a template: a pooled or new copy with its pivot at (x, y). Empty when the object is gone.
    Ref<UITextSprite> CreateCopy(Transform& newParent, float x, float y);
    // Of a copy: hides it in its atlas and pools it. Without an atlas to go back to, its object is destroyed.
    void Destroy();

private:
    bool MoveBack();

    Handle<RectTransform> rect;
    // Of a template.
    std::u16string name;
    Vector2 size;
    std::deque<Ref<UITextSprite>> pool;
    // Of a copy.
    Handle<Transform> parent;
    Handle<UITextSprite> sourceSprite;
};

}  // namespace veltrane
