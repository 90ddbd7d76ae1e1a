#pragma once

#include <deque>
#include <vector>

#include "engine/scene/animation_curve.h"
#include "engine/world/renderers/line_renderer.h"

namespace veltrane {

// Leaves points behind its moving object, lets them drift and expire, and draws them with the object's
// line renderer. Templates rely on the spelling of the settings.
class LumTrailRenderer final : public Component {
public:
    static void Describe(Class<LumTrailRenderer>& type);

    // A longer move spreads its points more widely, and a longer trail loses its tail.
    static constexpr int32_t mostStepsPerFrame = 1024;
    static constexpr size_t mostPoints = 16384;

    float VertexLifeTime = 2;
    float TrailLifeTime = 2;  // seconds of emission after each enable; 0 means without end
    float MinVertexDistance = 0.01f;
    float Gravity = 0.01f;
    Vector3 Force;              // turns with the object
    float InheritVelocity = 0;  // the share of the object's speed that the newest point gets
    float Drag = 0.01f;
    float Frequency = 1;  // the size of the noise's pattern
    float OffsetSpeed = 0.5f;
    bool RandomTurbulenceOffset = false;
    float Amplitude = 2;
    float TurbulenceStrength = 0.1f;
    // Scales a point's acceleration by its distance from the start, where `AproximatedFlyDistance` is 1.
    AnimationCurve VelocityByDistance = AnimationCurve::EaseInOut(0, 1, 1, 1);
    float AproximatedFlyDistance = -1;
    bool SmoothCurves = false;
    float currentLifeTime = 0;

private:
    struct Point {
        Vector3 position;
        float life = 0;
        Vector3 velocity{};
    };

    void OnCreate() override { GetGameObject().GetOrAddComponent<LineRenderer>(); }
    void OnFirstFrame() override { Init(); }
    void OnEnable() override;
    void OnFrame() override;

    void Init();
    void Emit(Vector3 position, float deltaTime);
    void Accelerate(float deltaTime);
    void Move(float deltaTime);
    void Age(float deltaTime);
    void Draw();

    Handle<LineRenderer> lineRenderer;
    // Oldest first. The first is the anchor, which does not age; once it is gone the trail is over.
    std::deque<Point> points;
    std::vector<Vector3> corners;  // kept for its memory
    Vector3 prevPosition;
    Vector3 startPosition;
    float turbulenceRandomOffset = 0;
    bool isInitialized = false;
};

}  // namespace veltrane
