#include "engine/canvas/canvas.h"

#include <tuple>

#include "base/never_destroyed.h"
#include "engine/canvas/canvas_batches.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_tree.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/screen.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Listeners may answer a new size with a new scale, but must not keep us here for ever.
constexpr int maxFitRounds = 4;
// A text that makes its font's atlas grow outdates those built before it. An atlas grows only a few times.
constexpr int maxBuildRounds = 8;

// In the order in which they were enabled.
struct EnabledCanvases : std::vector<Canvas*> {};

std::vector<Canvas*>& Enabled() { return NeverDestroyed<EnabledCanvases>(); }

// Greater is drawn later.
auto StackingOf(const Canvas* canvas) {
    const Camera* camera = canvas->GetEventCamera();
    return std::tuple(!camera, camera ? camera->depth : 0, canvas->GetSortingOrder(),
                      camera ? -canvas->GetRootCanvas().planeDistance : 0);
}

const Camera* CameraOf(const Transform& object) {
    const Canvas* canvas = object.GetGameObject().GetComponentInParent<Canvas>();
    return canvas ? canvas->GetEventCamera() : nullptr;
}

bool ScreenToLocalForScripts(const Transform& object, Vector2 screenPoint, Vector2& localPoint) {
    const auto point = ScreenPointToLocalPoint(object, screenPoint);
    localPoint = point.value_or(Vector2());
    return point.has_value();
}

}  // namespace

void Describe(Enum<RenderMode>& type) { type.Names({"ScreenSpaceOverlay", "ScreenSpaceCamera"}); }

void Canvas::Describe(Class<Canvas>& type) {
    using T = Canvas;
    constexpr Access both = Authored | Scripted;
    type.Base<Component>();
    type.Property<&T::GetRenderMode, &T::SetRenderMode>("renderMode", both);
    type.Property<&T::GetWorldCamera, &T::SetWorldCamera>("worldCamera", both);
    type.Field<&T::planeDistance>("planeDistance", both);
    type.Property<&T::IsOverrideSorting, &T::SetOverrideSorting>("overrideSorting", both);
    type.Property<&T::GetSortingOrder, &T::SetSortingOrder>("sortingOrder", both);
    type.Property<&T::IsRootCanvas>("isRootCanvas");
    type.Property<&T::GetRootCanvas>("rootCanvas");
    type.Property<&T::GetPixelRect>("pixelRect");
    type.Property<&T::GetScaleFactor>("scaleFactor");
    type.Method<&ScreenToLocalForScripts>("ScreenPointToLocalPoint",
                                          {"transform", "screenPoint", "localPoint"});
    type.Method<&LocalPointToScreenPoint>("LocalPointToScreenPoint", {"transform", "localPoint"});
}

void Canvas::FindGraphicsAt(Vector2 screenPoint, std::vector<Graphic*>& found) {
    std::vector<Canvas*> topmostFirst(Enabled().rbegin(), Enabled().rend());
    std::ranges::stable_sort(topmostFirst, std::greater(), StackingOf);
    for (Canvas* canvas : topmostFirst) {
        const Camera* camera = canvas->GetEventCamera();
        const bool onScreen = !camera || (camera->IsActiveAndEnabled() && !camera->targetTexture);
        if (!onScreen || !canvas->GetPixelRect().Contains(screenPoint)) continue;
        canvas->GetRootCanvas().Place();
        canvas->tree->FindGraphicsAt(screenPoint, found);
    }
}

Canvas::Canvas() : tree(std::make_unique<CanvasTree>(*this)), batches(std::make_unique<CanvasBatches>()) {}

Canvas::~Canvas() = default;

void Canvas::SetRenderMode(RenderMode value) {
    renderMode = value;
    FitToScreen();
}

void Canvas::SetWorldCamera(Camera* value) {
    worldCamera = value;
    FitToScreen();
}

void Canvas::SetOverrideSorting(bool value) {
    overrideSorting = value;
    MarkStructureChanged();
}

int32_t Canvas::GetSortingOrder() const {
    const Canvas* parent = overrideSorting ? nullptr : GetParentCanvas();
    return parent ? parent->GetSortingOrder() : sortingOrder;
}

Canvas& Canvas::GetRootCanvas() const {
    const Canvas* parent = GetParentCanvas();
    return parent ? parent->GetRootCanvas() : const_cast<Canvas&>(*this);
}

Camera* Canvas::GetEventCamera() const {
    const Canvas& root = GetRootCanvas();
    return root.renderMode == RenderMode::ScreenSpaceCamera ? root.worldCamera.Get() : nullptr;
}

Rect Canvas::GetPixelRect() const {
    const Camera* camera = GetEventCamera();
    return camera ? camera->GetPixelRect() : Rect::FromCorners({}, Screen::GetSize());
}

void Canvas::FitToScreen() {
    if (!IsCreated() || std::exchange(fitting, true)) return;
    int rounds = 0;
    while (IsActiveAndEnabled() && IsRootCanvas() && Resize() && ++rounds < maxFitRounds) {
    }
    fitting = false;
}

void Canvas::OnEnable() {
    [[maybe_unused]] static const bool hooked = (FrameLoop::Add(Stage::Meshes, &BuildAll), true);
    CanvasPart::OnEnable();
    Enabled().push_back(this);
    StartDrawing();
    FitToScreen();
}

void Canvas::OnDisable() {
    CanvasPart::OnDisable();
    std::erase(Enabled(), this);
    StopDrawing();
}

// The first sizing comes before the components beside and below the canvas are created.
void Canvas::OnFirstFrame() {
    FitToScreen();
    if (IsActiveAndEnabled() && IsRootCanvas()) GetRectTransform().AnnounceSize();
}

std::optional<DrawInfo> Canvas::GetDrawInfo() const {
    if (batches->IsEmpty()) return std::nullopt;
    const Camera* camera = GetEventCamera();
    return DrawInfo{.bounds = {GetRootCanvas().GetTransform().GetPosition(), {}},
                    .cullByBounds = false,
                    .layer = GetGameObject().GetLayer(),
                    .sortingOrder = GetSortingOrder(),
                    .onlyCamera = camera,
                    .overlay = !camera};
}

void Canvas::Draw(DrawList& list, const Camera*) {
    Canvas& root = GetRootCanvas();
    root.Place();
    batches->Draw(list, root.GetTransform().GetLocalToWorld());
}

void Canvas::BuildAll() {
    bool rebuilt = true;
    for (int round = 0; rebuilt && round < maxBuildRounds; ++round) {
        rebuilt = false;
        for (Canvas* canvas : Enabled()) rebuilt |= canvas->tree->RebuildMeshes();
    }
    for (Canvas* canvas : Enabled()) canvas->tree->Submit(*canvas->batches);
}

Canvas* Canvas::GetParentCanvas() const {
    const GameObject* parent = GetGameObject().GetParent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}

// Tells whether anything changed.
bool Canvas::Resize() {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const Vector2 pixels = glm::max(GetPixelSize(), 1.0f);
    const float oldScale =
        std::exchange(scaleFactor, scaler && scaler->IsEnabled() ? scaler->GetScaleFor(pixels) : 1);
    const Vector2 oldSize = std::exchange(size, pixels / scaleFactor);
    if (scaleFactor != oldScale) {
        std::vector<Graphic*> graphics;
        GetGameObject().GetComponentsInChildren(graphics);
        for (Graphic* graphic : graphics) graphic->OnCanvasScaleChanged();
    }

    Place();
    // Listeners may destroy the canvas.
    const Handle<RectTransform> rect = GetRectTransform();
    rect->SetPivot(Vector2(0.5f));
    if (rect) rect->SetSize(size);
    return scaleFactor != oldScale || size != oldSize;
}

void Canvas::Place() {
    if (const Camera* camera = GetEventCamera()) {
        const Transform& eye = camera->GetTransform();
        GetTransform().SetWorldPlacement(eye.GetPosition() + eye.GetForward() * planeDistance,
                                         eye.GetRotation(),
                                         Vector3(2 * camera->GetHalfExtents(planeDistance).y / size.y));
    } else {
        GetTransform().SetWorldPlacement({Screen::GetSize() / 2.0f, 0}, {}, Vector3(scaleFactor));
    }
}

std::optional<Vector2> ScreenPointToLocalPoint(const Transform& object, Vector2 screenPoint,
                                               const Camera* camera) {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{{screenPoint, 0}};
    const Matrix4& toWorld = object.GetLocalToWorld();
    // The object's z axis takes no part, so its scale does not matter.
    const Vector3 right = toWorld[0], up = toWorld[1], offset = ray.origin - Vector3(toWorld[3]);
    const float facing = glm::dot(glm::cross(right, up), ray.direction);
    if (facing == 0) return std::nullopt;
    const Vector2 point = Vector2(glm::dot(glm::cross(offset, up), ray.direction),
                                  glm::dot(glm::cross(right, offset), ray.direction)) /
                          facing;
    return IsFinite(point) ? std::optional(point) : std::nullopt;
}

std::optional<Vector2> ScreenPointToLocalPoint(const Transform& object, Vector2 screenPoint) {
    return ScreenPointToLocalPoint(object, screenPoint, CameraOf(object));
}

Vector2 LocalPointToScreenPoint(const Transform& object, Vector2 localPoint) {
    const Camera* camera = CameraOf(object);
    const Vector3 world = object.TransformPoint({localPoint, 0});
    return camera ? camera->WorldToScreenPoint(world) : world;
}

}  // namespace veltrane::inline Engine
