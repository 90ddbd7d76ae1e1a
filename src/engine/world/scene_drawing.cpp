/*
 * Draws a frame: the enabled cameras in turn, then the overlay. For each camera it queues the
 * drawables in view, sorts and draws them, and takes the picture through the image effects on the
 * camera's object. Drawables sit in numbered slots that stay fixed during a frame, since the queue
 * refers to them by number: removal leaves a null, and gaps close only when the next frame starts.
 * Callbacks can thus add and remove drawables in the middle of drawing, which is why slots are
 * checked for null and looped over by index.
 */
#include "engine/world/scene_drawing.h"

#include <array>

#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"
#include "engine/world/camera.h"
#include "engine/world/light.h"

namespace veltrane::inline Engine {
namespace {

constexpr int32_t effectDepthBits = 24;

// The six planes around what a camera sees, their normals pointing inward. A point is on the inner
// side of a plane when dot(normal, point) + w is at least 0.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection) {
        // glm matrices are indexed by column, so the transpose makes rows[i] a row.
        const Matrix4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis) {
            // A point is in view when each clip coordinate lies between -w and w. For x, this
            // gives w + x >= 0 and w - x >= 0, hence the sum and the difference of rows.
            planes[2 * axis] = rows[3] + rows[axis];
            planes[2 * axis + 1] = rows[3] - rows[axis];
        }
    }

    bool Touches(const Bounds& box) const {
        return std::ranges::all_of(planes, [&](const Vector4& plane) {
            const Vector3 inward(plane);
            // Tests the corner farthest along the normal. For the plane x >= 0, a box with centre
            // x = -1 and extent 2 reaches 1 and passes. A box outside near an edge of the volume
            // may pass as well, which costs a draw but loses nothing visible.
            return glm::dot(inward, box.center) + glm::dot(glm::abs(inward), glm::abs(box.extents)) >=
                   -plane.w;
        });
    }

private:
    std::array<Vector4, 6> planes;
};

Ref<RenderTexture> TemporaryFor(const Viewport& viewport) {
    // The cap on each side can make the image smaller than the viewport it stands for.
    return RenderTexture::GetTemporary(std::min(ToInt(viewport.pixels.width), Picture::maxSide),
                                       std::min(ToInt(viewport.pixels.height), Picture::maxSide),
                                       effectDepthBits);
}

std::vector<Handle<Component>> ImageEffectsOf(const Camera& camera) {
    std::vector<Handle<Component>> effects;
    camera.GetGameObject().Notify<ImageEffect>(
        [&](ImageEffect& effect) { effects.push_back(dynamic_cast<Component*>(&effect)); });
    return effects;
}

// Takes `image` through the effects into `output`, and returns it to the pool.
void ApplyEffects(std::span<const Handle<Component>> effects, Ref<RenderTexture> image,
                  const Viewport& output, DrawList& list) {
    // Effects write to a whole texture, so the last one can go straight to the target only if the
    // output covers all of it.
    const bool fillsTarget = output.pixels == Viewport::Whole(output.target.Get()).pixels;
    for (const Handle<Component>& component : effects) {
        auto* effect = dynamic_cast<ImageEffect*>(component.Get());
        // An effect may be gone by the time its turn comes, for example destroyed by an earlier
        // one.
        if (!effect) continue;
        // Compares addresses within the span to find the last entry. With two effects and a full
        // target, the first writes to a temporary and the second to the target, with no final
        // blit. If the last effect is gone, the blit below delivers the image instead.
        const bool direct = fillsTarget && &component == &effects.back();
        const Ref<RenderTexture> next = direct ? output.target : TemporaryFor(output);
        Guarded([&] { effect->OnRenderImage(*image, next.Get()); }, component.Get());
        // Each image goes back to the pool once the effect has read it, so at most two are held
        // here at a time.
        RenderTexture::ReleaseTemporary(image.Get());
        if (direct) return;
        image = next;
    }
    list.Blit(image.Get(), output);
    RenderTexture::ReleaseTemporary(image.Get());
}

// Exists for its initialiser, which hooks drawing into the frame loop at program start.
[[maybe_unused]] const bool inFrameLoop = [] {
    FrameLoop::Add(Stage::Input, [] { DrawList::Current().Clear(); });
    FrameLoop::Add(Stage::Render, [] { SceneDrawing::Get().DrawFrame(DrawList::Current()); });
    FrameLoop::Add(Stage::Shutdown, [] { DrawList::Current().Clear(); });
    return true;
}();

}  // namespace

SceneDrawing& SceneDrawing::Get() { return NeverDestroyed<SceneDrawing>(); }

void SceneDrawing::Add(Drawable& drawable) {
    // A set slot means that the drawable is registered, so adding it twice has no effect.
    if (drawable.slot) return;
    drawable.slot = drawables.size();
    drawables.push_back(&drawable);
}

void SceneDrawing::Remove(Drawable& drawable) {
    // Clearing the slot number makes a second removal harmless. Erasing the entry here would shift
    // the slots that the queue and other drawables refer to.
    if (const auto slot = std::exchange(drawable.slot, std::nullopt)) drawables[*slot] = nullptr;
}

void SceneDrawing::CloseGaps() {
    if (std::erase(drawables, nullptr) == 0) return;
    for (size_t slot = 0; slot < drawables.size(); ++slot) drawables[slot]->slot = slot;
}

void SceneDrawing::SortCamerasInto(std::vector<Handle<Camera>>& sorted) const {
    // Those with a target texture go first, so that the others show this frame's picture.
    const auto rank = [](const Handle<Camera>& camera) {
        // False sorts before true, so cameras with a target texture lead, and depth decides within
        // each group: a textured camera of depth 9 comes before a plain one of depth -1.
        return std::pair(!camera->targetTexture, Clamp(camera->depth, -infinity, infinity));
    };
    // Stable like std::stable_sort, which would allocate in every frame.
    sorted.clear();
    // The upper bound lies behind entries of equal rank, which keeps cameras of the same rank in
    // their enabled order.
    for (const Handle<Camera>& camera : enabledCameras)
        sorted.insert(std::ranges::upper_bound(sorted, rank(camera), {}, rank), camera);
}

void SceneDrawing::DrawFrame(DrawList& list) {
    // Must come before any queue is filled, because it renumbers the slots.
    CloseGaps();
    Light::AddAllTo(list);
    SortCamerasInto(camerasOfFrame);
    for (const Handle<Camera>& camera : camerasOfFrame) {
        // Callbacks of an earlier camera may have destroyed or disabled this one since the list
        // was made.
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        current = camera;
        Guarded([&] { DrawCamera(*camera, list); }, camera.Get());
    }
    current = nullptr;

    for (size_t slot = 0; slot < drawables.size(); ++slot) {
        Drawable* drawable = drawables[slot];
        // Waits until all cameras are done, so a drawable seen by just one of them stays visible.
        // The exchange also resets the flag for the next frame.
        if (drawable && !std::exchange(drawable->seenThisFrame, false)) drawable->SetVisible(false);
    }
    DrawOverlay(list);
    drawn();
}

void SceneDrawing::DrawCamera(Camera& camera, DrawList& list) {
    GameObject& object = camera.GetGameObject();
    object.Notify<CameraListener>([](CameraListener& listener) { listener.OnPreRender(); });
    // A listener may have destroyed the camera, which is used from here on.
    if (camera.IsDestroyed()) return;

    const Viewport output{camera.targetTexture.Get(), camera.GetPixelRect()};
    const auto effects = ImageEffectsOf(camera);
    Ref<RenderTexture> image;
    if (output.pixels.width > 0 && output.pixels.height > 0) {
        DrawPass pass{.viewport = output,
                      .clearDepth = camera.clearFlags != CameraClearFlags::Nothing,
                      .viewProjection = camera.GetProjectionMatrix() * camera.GetViewMatrix()};
        if (camera.clearFlags == CameraClearFlags::SolidColor) pass.clearColor = camera.backgroundColor;
        if (!effects.empty()) {
            image = TemporaryFor(output);
            pass.viewport = Viewport::Whole(image.Get());
            // A pooled image may still hold an earlier picture, so depth is cleared whatever the
            // camera's flags say. If no colour is cleared either, the output serves as the
            // backdrop.
            pass.clearDepth = true;
            if (!pass.clearColor) pass.backdrop = output;
        }
        // Fills the queue before the pass begins, since this can call visibility listeners.
        QueueSeenBy(camera, pass.viewProjection);
        list.BeginPass(std::move(pass));
        DrawQueue(list, &camera);
    }

    object.Notify<CameraListener>([](CameraListener& listener) { listener.OnPostRender(); });
    if (image) ApplyEffects(effects, image, output, list);
}

void SceneDrawing::QueueSeenBy(const Camera& camera, const Matrix4& viewProjection) {
    const Frustum frustum(viewProjection);
    const Vector3 eye = camera.GetTransform().GetPosition();
    const Vector3 forward = camera.GetTransform().GetForward();
    queue.clear();
    for (size_t slot = 0; slot < drawables.size(); ++slot) {
        Drawable* drawable = drawables[slot];
        const auto info = drawable ? drawable->GetDrawInfo() : std::nullopt;
        if (!info || info->overlay || !camera.SeesLayer(info->layer)) continue;
        if (info->onlyCamera && info->onlyCamera != &camera) continue;
        if (info->cullByBounds && !frustum.Touches(info->bounds)) continue;

        const bool transparent = info->renderQueue > Material::lastOpaqueQueue;
        // Depth along the view direction to the centre of the bounds, not the straight distance
        // from the eye.
        const float distance = Clamp(glm::dot(info->bounds.center - eye, forward), -infinity, infinity);
        queue.push_back(
            {transparent, info->sortingOrder, info->renderQueue, transparent ? -distance : distance, slot});
        // Set before SetVisible, whose listeners may remove the drawable; it is not touched
        // afterwards.
        drawable->seenThisFrame = true;
        drawable->SetVisible(true);
    }
}

void SceneDrawing::DrawOverlay(DrawList& list) {
    queue.clear();
    for (size_t slot = 0; slot < drawables.size(); ++slot) {
        const auto info = drawables[slot] ? drawables[slot]->GetDrawInfo() : std::nullopt;
        // Only the sorting order and the slot are filled in, as the overlay has no camera to
        // measure a distance from.
        if (info && info->overlay) queue.push_back({.sortingOrder = info->sortingOrder, .slot = slot});
    }
    if (queue.empty()) return;
    list.BeginOverlayPass();
    DrawQueue(list, nullptr);
}

void SceneDrawing::DrawQueue(DrawList& list, const Camera* camera) {
    std::ranges::sort(queue, std::less());
    for (const Queued& entry : queue) {
        // An earlier entry's Draw may have removed this one, which leaves null in its slot.
        if (Drawable* drawable = drawables[entry.slot]) Guarded([&] { drawable->Draw(list, camera); });
    }
}

}  // namespace veltrane::inline Engine
