#pragma once

#include <vector>

#include "engine/canvas/graphic.h"

namespace veltrane::Game {

// A filled radar chart with one value from 0 to 1 for each axis. The axes run clockwise. Its radius comes
// from the size delta, so the anchors should be a single point.
class UIPolygon final : public MaskableGraphic {
public:
    static void Describe(Class<UIPolygon>& type);

    // An axis that does not exist reads as 0 and cannot be set.
    float GetPercent(int32_t index) const { return HasAxis(index) ? percents[index] : 0; }
    void SetPercent(int32_t index, float value);

private:
    void OnFrame() override;
    void OnPopulateMesh(MeshBuilder& mesh) override;
    bool HasAxis(int32_t index) const { return index >= 0 && index < std::ssize(percents); }

    int32_t startAngle = 90;  // of the first axis; 90 is straight up
    std::vector<float> percents{1, 1, 1, 1, 1};
    std::vector<Vector3> vertexes;  // the centre, then one for each axis
    bool isDirty = true;
};

}  // namespace veltrane::Game
