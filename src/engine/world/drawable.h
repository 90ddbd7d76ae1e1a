#pragma once

#include <optional>

#include "engine/world/draw_list.h"

namespace veltrane::inline Engine {

class Camera;

// What decides who sees a drawable, and in which order it is drawn.
struct DrawInfo {
    // In the world. Its centre gives the distance to a camera.
    Bounds bounds;
    bool cullByBounds = true;
    int32_t layer = 0;
    int32_t sortingOrder = 0;
    int32_t renderQueue = Material::transparentQueue;
    const Camera* onlyCamera = nullptr;
    // Seen by no camera, but drawn after them all in an overlay pass, by sorting order alone.
    bool overlay = false;
};

// Something that adds to each frame's draw list at Stage::Render: a second base of renderers and canvases.
// Of two that sort alike, the one that started drawing later is on top.
class Drawable {
public:
    Drawable(const Drawable&) = delete;

    // Whether a camera saw it in the last frame.
    bool IsVisible() const { return visible; }

protected:
    Drawable() = default;
    ~Drawable();

    // For OnEnable and OnDisable. Both may be repeated, and called from inside the callbacks below.
    void StartDrawing();
    void StopDrawing();

private:
    friend class SceneDrawing;

    // Asked for each camera and for the overlay. None when there is nothing to draw.
    virtual std::optional<DrawInfo> GetDrawInfo() const = 0;
    // The pass is begun. `camera` is null in the overlay.
    virtual void Draw(DrawList& list, const Camera* camera) = 0;
    // With true, the camera that first sees it is the current one. False comes after a frame in which none
    // saw it, and from StopDrawing.
    virtual void OnVisibilityChanged(bool /*visible*/) {}

    void SetVisible(bool value);

    std::optional<size_t> slot;
    bool visible = false;
    bool seenThisFrame = false;
};

}  // namespace veltrane::inline Engine
