#pragma once

#include "engine/canvas/image.h"
#include "support/canvas/canvas_scene.h"
#include "support/pointer/pointer.h"

namespace veltrane::test {

// A view of 500 by 500 in the lower left corner of the screen. Its content starts at the upper left corner,
// with the anchored position zero, and scrolls where it is larger than the view.
template <class View>
View& MakeScrollView(Vector2 contentSize) {
    GameObject& object = AddElement<Image>(MakeInteractiveCanvas(), {0, 0, 500, 500}).GetGameObject();
    View& view = object.AddComponent<View>();
    view.content = AddRect(view, {}, "content");
    view.content->SetAnchors({0, 1}, {0, 1});
    view.content->SetPivot({0, 1});
    view.content->SetSizeDelta(contentSize);
    view.horizontal = contentSize.x > 500;
    view.vertical = contentSize.y > 500;
    return view;
}

}  // namespace veltrane::test
