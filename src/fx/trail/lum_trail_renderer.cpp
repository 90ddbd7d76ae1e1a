/*
 * Simulates a ribbon of points as one chain per frame: emission at the object's position, forces,
 * movement, ageing, and last a copy of the positions to the line renderer. All steps work on the
 * same deque, and their order matters, because a point added this frame is already pushed and
 * moved in it. Init seeds the deque with a single point; while the deque is empty, frames do
 * nothing.
 */
#include "fx/trail/lum_trail_renderer.h"

#include "base/random.h"
#include "fx/noise.h"
#include "fx/trail/smooth_path.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

// For the spacing and the frequency, which are divisors.
float AtLeastSmallestSetting(float value) { return Clamp(value, 0.001f, infinity); }

}  // namespace

void LumTrailRenderer::Describe(Class<LumTrailRenderer>& type) {
    using T = LumTrailRenderer;
    type.Base<Component>();
    type.Field<&T::VertexLifeTime>("VertexLifeTime", Authored);
    type.Field<&T::TrailLifeTime>("TrailLifeTime", Authored);
    type.Field<&T::MinVertexDistance>("MinVertexDistance", Authored);
    type.Field<&T::Gravity>("Gravity", Authored);
    type.Field<&T::Force>("Force", Authored);
    type.Field<&T::InheritVelocity>("InheritVelocity", Authored);
    type.Field<&T::Drag>("Drag", Authored);
    type.Field<&T::Frequency>("Frequency", Authored);
    type.Field<&T::OffsetSpeed>("OffsetSpeed", Authored);
    type.Field<&T::RandomTurbulenceOffset>("RandomTurbulenceOffset", Authored);
    type.Field<&T::Amplitude>("Amplitude", Authored);
    type.Field<&T::TurbulenceStrength>("TurbulenceStrength", Authored);
    type.Field<&T::VelocityByDistance>("VelocityByDistance", Authored);
    type.Field<&T::AproximatedFlyDistance>("AproximatedFlyDistance", Authored);
    type.Field<&T::SmoothCurves>("SmoothCurves", Authored);
    // Registered like the settings, though Init sets it back to 0 whenever a trail starts.
    type.Field<&T::currentLifeTime>("currentLifeTime", Authored);
}

// An enable before the first frame is skipped, since OnFirstFrame calls Init itself; later ones
// begin a fresh trail.
void LumTrailRenderer::OnEnable() {
    if (isInitialized) Init();
}

void LumTrailRenderer::Init() {
    isInitialized = true;
    currentLifeTime = 0;
    prevPosition = startPosition = GetTransform().GetPosition();
    // The seed has a life of 0, which does no harm while it is the anchor, and gives the first
    // points added after it shorter lives than the later ones.
    points.assign(1, {startPosition});
    turbulenceRandomOffset = RandomTurbulenceOffset ? RandomRange(0, 10) : 0;

    lineRenderer = GetComponent<LineRenderer>();
    if (!lineRenderer) return;
    lineRenderer->positions.clear();
    lineRenderer->startColor = lineRenderer->endColor = Color::White();
}

void LumTrailRenderer::OnFrame() {
    const float deltaTime = Time::GetDeltaTime();
    // With a stopped clock prevPosition stays as it was, so a move made meanwhile counts in the
    // next running frame.
    if (deltaTime <= 0 || points.empty()) return;

    const Vector3 position = GetTransform().GetPosition();
    Emit(position, deltaTime);
    Accelerate(deltaTime);
    // Comes after Accelerate, so the inherited push is not scaled by the distance curve, and
    // before Move, so drag applies to it.
    points.back().velocity += (position - std::exchange(prevPosition, position)) * InheritVelocity;
    Move(deltaTime);
    Age(deltaTime);
    Draw();
}

// Once the emission time is used up, the existing points still drift and expire. The gap is
// measured from the newest point, not from the object's last position, so slow moves add up until
// they are long enough.
void LumTrailRenderer::Emit(Vector3 position, float deltaTime) {
    if (TrailLifeTime > 0.0001f && currentLifeTime > TrailLifeTime) return;
    currentLifeTime += deltaTime;

    const Point newest = points.back();
    const float spacings =
        glm::distance(position, newest.position) / AtLeastSmallestSetting(MinVertexDistance);
    const int32_t steps = std::min(ToInt(spacings), mostStepsPerFrame);
    // A gap of 4.2 spacings gives 4 steps and new points at 0.25, 0.5 and 0.75 of the way; none is
    // put at the object itself. With 0 or 1 steps nothing is added. Lives are blended too, so they
    // rise evenly towards the head.
    for (int32_t step = 1; step < steps; ++step) {
        const float share = static_cast<float>(step) / static_cast<float>(steps);
        points.push_back({Lerp(newest.position, position, share), Lerp(newest.life, VertexLifeTime, share)});
    }
    while (points.size() > mostPoints) points.pop_front();
}

void LumTrailRenderer::Accelerate(float deltaTime) {
    const Vector3 steady = Vector3(0, -Gravity, 0) + GetTransform().GetRotation() * Force;
    const float drift = (Time::GetTime() + turbulenceRandomOffset) * OffsetSpeed;
    const float patternSize = AtLeastSmallestSetting(Frequency);
    for (Point& point : points) {
        Vector3 acceleration = steady;
        if (TurbulenceStrength > 0.000001f) {
            // With the default strength 0.1 and amplitude 2 the push is at most 0.02 on each axis.
            // Dividing the position makes a larger Frequency give a broader pattern.
            acceleration +=
                TurbulenceAt(point.position / patternSize - drift) * (TurbulenceStrength * Amplitude / 10);
        }
        if (AproximatedFlyDistance > 0.01f) {
            const float flown = glm::distance(point.position, startPosition);
            // Scales gravity and force along with the turbulence; beyond the fly distance the
            // curve is read at 1.
            acceleration *= VelocityByDistance.Evaluate(Clamp01(flown / AproximatedFlyDistance));
        }
        point.velocity += acceleration * deltaTime;
    }
}

void LumTrailRenderer::Move(float deltaTime) {
    // Drag can stop a point, but not throw it back.
    const float kept = Drag > 0.00001f ? Clamp01(1 - Drag * deltaTime) : 1;
    for (Point& point : points) {
        point.velocity *= kept;
        // Brings a nearly still point to a full stop.
        if (glm::length(point.velocity) < 0.00001f) point.velocity = {};
        point.position += point.velocity * deltaTime;
    }
}

// Finds the last expired point, makes it the new anchor and drops everything before it, even
// points with life left. With lives of 0 (anchor), 0.5, -0.1 and 1, the third becomes the anchor
// and two points remain. If the newest has expired, the deque is emptied and stays so until the
// next Init. Needs at least one point, which OnFrame has checked.
void LumTrailRenderer::Age(float deltaTime) {
    auto anchor = points.begin();
    for (auto point = std::next(anchor); point != points.end(); ++point) {
        point->life -= deltaTime;
        if (point->life <= 0) anchor = point;
    }
    if (anchor == points.begin()) return;
    points.erase(points.begin(), std::next(anchor) == points.end() ? points.end() : anchor);
}

void LumTrailRenderer::Draw() {
    if (!lineRenderer) return;
    corners.clear();
    for (const Point& point : points) corners.push_back(point.position);
    // Two corners make a straight line anyway, and an empty list, left when the trail has just
    // ended, must not reach SmoothPath. The plain copy then clears the line.
    if (SmoothCurves && corners.size() > 2) {
        SmoothPath(corners, lineRenderer->positions);
    } else {
        lineRenderer->positions = corners;
    }
}

}  // namespace veltrane
