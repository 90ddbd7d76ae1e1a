/*
 * Holds the colour and distance that ModifyMesh uses to turn a graphic's mesh into an outlined
 * one.
 */
#pragma once

#include "engine/canvas/graphic.h"

namespace veltrane::inline Engine {

// Draws four shifted copies of a graphic behind it.
class Outline final : public MeshEffect {
public:
    static void Describe(Class<Outline>& type);

    Color GetEffectColor() const { return effectColor; }
    void SetEffectColor(Color value) { Change(effectColor, value); }
    Vector2 GetEffectDistance() const { return effectDistance; }
    void SetEffectDistance(Vector2 value) {
        // A value that is not finite gives way to the present one, so it never reaches the vertex
        // positions.
        Change(effectDistance, IsFinite(value) ? value : effectDistance);
    }

    void ModifyMesh(MeshBuilder& mesh) override;

private:
    Color effectColor{0, 0, 0, 0.5f};
    // ModifyMesh uses both signs on each axis, so {1, 1} would give the same four offsets.
    Vector2 effectDistance{1, -1};
};

}  // namespace veltrane::inline Engine
