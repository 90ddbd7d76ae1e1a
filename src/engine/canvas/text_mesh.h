#pragma once

#include "engine/canvas/text/text_graphic.h"

namespace veltrane::inline Engine {

class Camera;

// A label whose rich text can also hold links: <link=id>shown text</link>. It overflows downward unless
// told otherwise.
class TextMesh final : public TextGraphic {
public:
    static void Describe(Class<TextMesh>& type);

    TextMesh() : TextGraphic(Markup::StylesAndLinks) { SetVerticalOverflow(VerticalWrapMode::Overflow); }

    // The index of the link under a screen point, or -1. Without a camera, that of its canvas counts.
    int32_t FindIntersectingLink(Vector2 screenPoint, const Camera* camera);
    // Empty when there is no such link.
    std::string GetLinkId(int32_t index);
};

}  // namespace veltrane::inline Engine
