#pragma once

#include <string>

#include "engine/content/graphics/texture.h"
#include "engine/scene/game_object.h"

namespace veltrane {

class Barcode final : public Component {
public:
    static void Describe(Class<Barcode>& type);

    // A new texture of 256 × 256 pixels with the text's QR code, black on white. Throws for an empty text and
    // for one too long for any QR code (about 2,950 bytes).
    static Ref<Texture2D> EncodeString(const std::string& text);
};

}  // namespace veltrane
