#pragma once

#include <array>

#include "base/geometry.h"
#include "engine/scene/game_object.h"

namespace veltrane::inline Engine {

// For a component that follows the rectangle of its own object.
class RectSizeListener {
public:
    // The size or the pivot changed; a move is not reported. Called at once, on a created component that
    // is active and enabled, after the rectangles below have followed.
    virtual void OnRectSizeChanged() = 0;

protected:
    ~RectSizeListener() = default;
};

// A rectangle held by anchors to that of its parent. Anchors and pivot are fractions, from the lower left
// corner. A parent that has no rectangle counts as a point.
class RectTransform final : public Transform {
public:
    static void Describe(Class<RectTransform>& type);

    // Null when the object has a plain transform.
    static RectTransform* Of(const GameObject& object);
    static RectTransform* Of(const Component& component) { return Of(component.GetGameObject()); }
    // Replaces a plain transform.
    static RectTransform& Require(const Component& component);

    Vector2 GetAnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 value) { Change(anchorMin, value); }
    Vector2 GetAnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 value) { Change(anchorMax, value); }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 GetPivot() const { return pivot; }
    void SetPivot(Vector2 value) { Change(pivot, value); }
    // How much larger the rectangle is than the space between its anchors.
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 value) { Change(sizeDelta, value); }
    // Where the pivot is, from the matching point between the anchors.
    Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 value) { Change(anchoredPosition, value); }
    Vector3 GetAnchoredPosition3D() const { return {anchoredPosition, GetLocalPosition().z}; }
    void SetAnchoredPosition3D(Vector3 value);
    void SetLocalPosition(Vector3 value) override;

    // The lower left and upper right corners, each from its anchor.
    Vector2 GetOffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    void SetOffsetMin(Vector2 value) { SetOffsets(value, GetOffsetMax()); }
    Vector2 GetOffsetMax() const { return anchoredPosition + sizeDelta * (1.0f - pivot); }
    void SetOffsetMax(Vector2 value) { SetOffsets(GetOffsetMin(), value); }
    void SetOffsets(Vector2 min, Vector2 max);

    // In the object's own space, whose origin is the pivot.
    const Rect& GetRect() const { return rect; }
    // These keep the anchors. Axis 0 is x and 1 is y.
    void SetSize(Vector2 size) { SetSizeDelta(size - GetAnchorSpan()); }
    void SetSizeOnAxis(int32_t axis, float size);
    // Moves the upper anchor onto the lower one, so that the size no longer follows the parent.
    void SetFixedSize(Vector2 size);
    // Anchors the rectangle to all four edges of its parent.
    void Stretch();

    // Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    RectTransform* GetParentRect() const;

    // Tells the listeners here and on the stretched rectangles below, as if the size had just changed.
    void AnnounceSize();

private:
    using Resized = std::vector<Ref<RectTransform>>;

    void OnReparented() override { Update(); }
    void OnEnable() override;
    void OnDisable() override;

    void Change(Vector2& field, Vector2 value);
    Rect GetParentArea() const;
    Vector2 GetAnchorSpan() const { return GetParentArea().Size() * (anchorMax - anchorMin); }
    Vector2 GetAnchorPoint(const Rect& parentArea) const;
    void Update();
    void Place(const Rect& parentArea, Resized& resized);
    void CollectStretched(Resized& found);
    static void Announce(const Resized& resized);

    Vector2 anchorMin{0.5f};
    Vector2 anchorMax{0.5f};
    Vector2 pivot{0.5f};
    Vector2 sizeDelta{100};
    Vector2 anchoredPosition;
    Rect rect{-50, -50, 100, 100};
};

}  // namespace veltrane::inline Engine
