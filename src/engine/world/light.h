#pragma once

#include "base/color.h"
#include "engine/scene/game_object.h"
#include "engine/world/draw_list.h"

namespace veltrane::inline Engine {

enum class LightType { Directional, Point };
void Describe(Enum<LightType>& type);

// Shines on lit materials, on top of a dim ambient light. The first few that were enabled count.
class Light final : public Component {
public:
    static void Describe(Class<Light>& type);

    static void AddAllTo(DrawList& list);

    LightType type = LightType::Directional;  // along its forward axis
    Color color = Color::White();
    float intensity = 1;
    float range = 10;  // where a point light has faded out

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace veltrane::inline Engine
