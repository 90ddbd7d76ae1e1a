#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/canvas/canvas_part.h"
#include "engine/world/camera.h"
#include "engine/world/drawable.h"

namespace veltrane::inline Engine {

class CanvasBatches;
class CanvasTree;
class Graphic;

// An overlay is drawn after all cameras, with one world unit for each pixel. A camera's canvas stands in
// front of that camera and sorts among the renderers it sees; without a camera it is an overlay.
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
void Describe(Enum<RenderMode>& type);

// Draws the graphics on and below its object in hierarchy order, in as few calls as it can. A root canvas
// keeps its rectangle over the screen. A nested one follows its root in everything but, if it overrides
// that, the sorting order. Disabling a canvas hides all below it.
class Canvas final : public CanvasPart, public Drawable {
public:
    static void Describe(Class<Canvas>& type);

    // Appends the ray-cast targets of all canvases under a screen point, topmost first. Masks and groups
    // count; alpha does not.
    static void FindGraphicsAt(Vector2 screenPoint, std::vector<Graphic*>& found);

    Canvas();
    ~Canvas() override;

    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode value);
    Camera* GetWorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Camera* value);
    bool IsOverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);
    // The order that applies: for a nested canvas that does not override it, that of the one above.
    int32_t GetSortingOrder() const;
    void SetSortingOrder(int32_t value) { sortingOrder = value; }

    bool IsRootCanvas() const { return !GetParentCanvas(); }
    Canvas& GetRootCanvas() const;
    // The camera that the root is seen through; null for an overlay.
    Camera* GetEventCamera() const;
    // The part of the screen that the root covers.
    Rect GetPixelRect() const;
    Vector2 GetPixelSize() const { return GetPixelRect().Size(); }
    // Pixels per unit.
    float GetScaleFactor() const { return GetRootCanvas().scaleFactor; }

    // Brings an enabled root up to date with the screen, its camera and its scaler, as happens every frame.
    void FitToScreen();

    // How far in front of its camera it stands.
    float planeDistance = 100;

private:
    // Before all others, so that they find the rectangles sized.
    int GetExecutionOrder() const override { return -1000; }
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnFrame() override { FitToScreen(); }
    void OnLateFrame() override { FitToScreen(); }
    void OnParentChanged() override { FitToScreen(); }

    std::optional<DrawInfo> GetDrawInfo() const override;
    void Draw(DrawList& list, const Camera* camera) override;

    static void BuildAll();
    Canvas* GetParentCanvas() const;
    bool Resize();
    void Place();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    int32_t sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;
    Vector2 size;  // in units
    bool fitting = false;
    const std::unique_ptr<CanvasTree> tree;
    const std::unique_ptr<CanvasBatches> batches;
};

// Where a screen point meets the xy plane of an object, in the object's own space. A null camera stands for
// the overlay. None for an object that is seen edge-on or squashed flat in x or y.
std::optional<Vector2> ScreenPointToLocalPoint(const Transform& object, Vector2 screenPoint,
                                               const Camera* camera);
// These go through the camera of the object's canvas.
std::optional<Vector2> ScreenPointToLocalPoint(const Transform& object, Vector2 screenPoint);
Vector2 LocalPointToScreenPoint(const Transform& object, Vector2 localPoint);

}  // namespace veltrane::inline Engine
