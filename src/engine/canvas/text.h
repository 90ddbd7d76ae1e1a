#pragma once

#include "engine/canvas/text/text_graphic.h"

namespace veltrane::inline Engine {

// A label. As rich text it takes the tags <b>, <i>, <size=…> and <color=…>.
class Text : public TextGraphic {
public:
    static void Describe(Class<Text>& type);

    Text() : TextGraphic(Markup::Styles) {}
};

}  // namespace veltrane::inline Engine
