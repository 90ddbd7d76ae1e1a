#pragma once

#include <optional>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

// What is applied to a graphic as it is drawn, without touching its mesh. A graphic adds one to its
// object; layouts do not list it, and a copy starts with a fresh one.
class CanvasRenderer final : public Component {
public:
    static void Describe(Class<CanvasRenderer>& type);

    static CanvasRenderer& Require(GameObject& object);

    // Both multiply the colours of the mesh.
    Color GetTint() const { return tint; }
    void SetTint(Color value) { tint = value; }
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = Clamp01(value); }

    // In the space of the root canvas. It clips the drawing, not the pointer.
    const std::optional<Rect>& GetClipRect() const { return clipRect; }
    void EnableRectClipping(Rect rect) { clipRect = rect; }
    void DisableRectClipping() { clipRect.reset(); }

private:
    CanvasRenderer() = default;

    Color tint = Color::White();
    float alpha = 1;
    std::optional<Rect> clipRect;
};

}  // namespace veltrane::inline Engine
