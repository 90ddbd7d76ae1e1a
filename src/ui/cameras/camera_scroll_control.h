#pragma once

#include "base/callback.h"
#include "engine/scene/game_object.h"
#include "engine/world/camera.h"

namespace veltrane {

class InputListener;

// Scrolls its object, a camera rig, along x or y by drags on the world: it follows the finger, coasts, gives
// at the bounds and springs back. On its first frame it takes over the drag delegates of the InputListener
// on its object, and adds one if there is none. Distances are in world units, times unscaled.
class CameraScrollControl : public Component {
public:
    static void Describe(Class<CameraScrollControl>& type);

    // Both stay within the bounds, and are refused during a drag and without `lookAt` or `_camera`.
    bool ScrollTo(float progress);
    bool ScrollToPosition(Vector3 position);
    virtual void StopMovement() { m_Velocity = {}; }
    // Runs the step of this frame at once.
    void UpdateImmediate();

    // From 0 to 1 between the bounds, and beyond that in the elastic margin. -1 before the first step.
    float GetProgress() const { return m_progress; }
    void SetProgress(float value) { ScrollTo(value); }
    Vector2 GetVelocity() const { return m_Velocity; }
    void SetVelocity(Vector2 value);

    Handle<Camera> _camera;
    Handle<Transform> lookAt;  // the bounds are offsets from it, and drags are measured at its z
    Vector2 minBound{1};
    Vector2 maxBound{1};
    bool insideScreen = true;  // the bounds hold for the whole view, not only for its centre
    bool hScroll = true;

    bool inertia = true;
    float deceleration = 0.135f;  // the share of the velocity that is left after a second
    bool elastic = true;
    float elasticSpeed = 10;
    float elasticDistance = 1;
    bool smooth = false;  // eases after the finger, in place of coasting
    float smoothSpeed = 8;

    // Only for a listener that the scroller adds itself.
    float dragSensitivity = 0;  // pixels
    int32_t maxTouchCount = 2;

    Callback<void(float progress)> onProgressChange;

private:
    // Along the scroll axis.
    struct Range {
        float Overshoot(float coordinate) const { return coordinate - Clamp(coordinate, min, max); }
        float ProgressAt(float coordinate) const { return max > min ? (coordinate - min) / (max - min) : 0; }

        float min, max;
    };

    void OnFirstFrame() override;
    void OnLateFrame() override { UpdateImmediate(); }
    void OnDisable() override { m_Velocity = {}; }

    int GetAxis() const { return hScroll ? 0 : 1; }
    bool IsAimed() const { return _camera && lookAt; }
    bool IsDragging() const;
    float GetDepth() const;
    float GetElasticMargin() const { return elastic && elasticDistance > 0 ? elasticDistance : 0; }
    float GetResistance(float overshoot) const;
    Vector2 GetHalfView() const;
    Range GetRange() const;

    void BeginDrag();
    void Drag(Vector2 delta);
    float Advance(float coordinate, Range range, float seconds);
    float Coast(float overshoot, float seconds);
    Vector3 MoveTo(float coordinate);
    void Report(float progress);

    Handle<InputListener> _inputListener;
    bool started = false;
    bool m_Dragging = false;
    Vector3 dragStartPos;
    Vector3 dragTargetPos;
    Vector2 dragOffset;
    Vector3 m_PrevPosition;  // before the last step's move
    Vector2 m_Velocity;
    float m_progress = -1;
};

}  // namespace veltrane
