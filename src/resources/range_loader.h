#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace veltrane {

// Rectangular areas on the x/z plane that report when a listener object enters and leaves them.
class RangeLoader final : public Component {
public:
    using OnChange = Callback<void(bool inside)>;

    static void Describe(Class<RangeLoader>& type);

    // The ranges are half-widths on x and z. The key is the same for triggers that share a function.
    int32_t Add(OnChange onChange, Vector3 pos, float checkRangeX, float checkRangeY,
                std::optional<std::string> url);
    // The first trigger with that key.
    void Remove(int32_t key);
    void Clear();
    // The addresses of the triggers in range on either axis, not only on both, as scripts expect. These
    // then count as entered, without being called.
    std::vector<std::string> GetInRangeList();

    // Frames from one test to the next.
    int32_t frame = 1;
    Handle<Transform> listener;

private:
    struct Trigger {
        glm::bvec2 Reaches(Vector3 point) const;

        OnChange onChange;
        Vector2 centre;
        Vector2 range;
        std::string url;
        int32_t key;
        bool inside = false;
    };

    void OnFrame() override;

    std::vector<Trigger> triggers;
    int32_t frameCounter = 0;
    int32_t lastKey = 0;
};

}  // namespace veltrane
