#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace veltrane::inline Engine {

struct AnimationClip {
    static void Describe(Class<AnimationClip>& type);

    std::string name;
    float length = 0;  // seconds
};

// Knows a character's clips and the state that each of its layers is in. It moves nothing itself.
class Animator final : public Component {
public:
    static void Describe(Class<Animator>& type);

    // Throws for a layer that it does not have.
    void Play(std::string state, int32_t layer = 0);
    bool IsInState(std::string_view state, int32_t layer = 0) const;
    // The first of that name, or null.
    const AnimationClip* FindClip(std::string_view clipName) const;

    std::vector<AnimationClip> clips;
    std::vector<std::string> states{""};  // one per layer

private:
    bool HasLayer(int32_t layer) const { return layer >= 0 && layer < std::ssize(states); }
};

}  // namespace veltrane::inline Engine
