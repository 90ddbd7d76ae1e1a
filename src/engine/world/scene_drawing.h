#pragma once

#include <vector>

#include "base/callback.h"
#include "engine/world/camera.h"
#include "engine/world/drawable.h"

namespace veltrane::inline Engine {

// The work of Stage::Render: each camera culls, sorts and draws the drawables, and then the overlay does.
// Private to this module.
class SceneDrawing {
public:
    static SceneDrawing& Get();

    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    Camera* GetCurrentCamera() const { return current.Get(); }

    void SortCamerasInto(std::vector<Handle<Camera>>& sorted) const;
    void DrawFrame(DrawList& list);

    std::vector<Handle<Camera>> enabledCameras;
    Event<> drawn;

private:
    struct Queued {
        bool transparent;
        int32_t sortingOrder;
        int32_t renderQueue;
        float remoteness;  // negative for transparent things, so that the farthest come first
        size_t slot;

        auto operator<=>(const Queued&) const = default;
    };

    void CloseGaps();
    void DrawCamera(Camera& camera, DrawList& list);
    void QueueSeenBy(const Camera& camera, const Matrix4& viewProjection);
    void DrawOverlay(DrawList& list);
    void DrawQueue(DrawList& list, const Camera* camera);

    // In the order added. A removed one leaves a null, so that slots hold still through a frame's callbacks.
    std::vector<Drawable*> drawables;
    std::vector<Queued> queue;
    std::vector<Handle<Camera>> camerasOfFrame;
    Handle<Camera> current;
};

}  // namespace veltrane::inline Engine
