#pragma once

#include "engine/world/draw_list.h"

namespace veltrane::inline Engine {

class Camera;

// Drawing that needs no component.
class Graphics {
public:
    static void Describe(Class<Graphics>& type);

    // Replaces all of `destination` (null: the screen) with `source`, passed through the material if given.
    static void Blit(Texture* source, RenderTexture* destination, const Material* material = nullptr);

    // Has the cameras draw the mesh once, sorted among the renderers. The overrides are copied. A null
    // camera means every one.
    static void DrawMesh(Mesh& mesh, const Matrix4& model, Material* material, int32_t layer,
                         Camera* camera = nullptr, const ShaderProperties* overrides = nullptr);
};

}  // namespace veltrane::inline Engine
