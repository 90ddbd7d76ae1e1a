#pragma once

#include <optional>

#include "base/callback.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/world/camera.h"

namespace veltrane {

// Turns touches on the game world into taps on colliders and drags in world units. It tracks one finger at
// a time; any other taps as it comes down. A touch that begins on UI is only reported.
class InputListener final : public Component {
public:
    static void Describe(Class<InputListener>& type);

    bool IsTrackingFinger() const { return fingerID.has_value(); }

    Handle<Camera> mainCamera;  // nothing happens while it is missing or disabled
    float dragTargetZ = 0;      // how far in front of the camera drags are measured
    bool usePhysics2D = false;
    float fingerActionSensitivity = 0.05f * Screen::GetWidth();  // pixels of movement that make a drag
    bool enableMouseClick = true;
    bool enableMouseDrag = true;
    int32_t maxCount = 2;  // further touches are ignored

    Callback<void(GameObject* hit, float x, float y, float z)> onClick;
    Callback<void(float x, float y)> onUIClick;  // in screen pixels
    Action onMouseDown;
    Action onDragBegin;
    Callback<void(float dx, float dy)> onDrag;  // against the finger's motion, as a camera has to move
    Action onDragEnd;                           // at every release of the tracked finger, dragged or not

private:
    enum class FingerState { Null, MouseDown };

    void OnEnable() override;
    void OnFrame() override;

    // Any handler may destroy the listener or its camera, so this is asked again after each.
    bool CanListen() const { return !IsDestroyed() && mainCamera && mainCamera->IsEnabled(); }
    void Begin(const Touch& touch);
    void Move(Vector2 position);
    void End(Vector2 position);
    void ForgetFinger();
    void ForgetFingerIfGone();
    void TestClick(Vector2 position);

    std::optional<int32_t> fingerID;
    int32_t fingerFrame = 0;                           // the frame in which it was taken up
    FingerState fingerTouchState = FingerState::Null;  // Null for a finger from before the last enable
    Vector2 fingerBegin;
    Vector2 fingerLast;
    bool clickCanceled = false;  // the finger has begun a drag
};

}  // namespace veltrane
