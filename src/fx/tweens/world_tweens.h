#pragma once

#include <string>

#include "engine/world/audio/audio_source.h"
#include "engine/world/light.h"
#include "engine/world/renderers/sprite_renderer.h"
#include "fx/tweens/tween_shapes.h"

namespace veltrane {

class LumTweenSpriteColor final : public SiblingTween<TweenGradient, SpriteRenderer, &SpriteRenderer::color> {
public:
    static void Describe(Class<LumTweenSpriteColor>& type);
};

class LumTweenLight final : public SiblingTween<TweenRange<float>, Light, &Light::intensity> {
public:
    static void Describe(Class<LumTweenLight>& type);

    LumTweenLight() { to = 1; }
};

class LumTweenAudioVolume final
    : public SiblingTween<TweenRange<float>, AudioSource, &AudioSource::SetVolume> {
public:
    static void Describe(Class<LumTweenAudioVolume>& type);

    LumTweenAudioVolume() { to = 1; }

    std::string matName;  // has no effect, but layouts and scripts may set it

private:
    void LumEnable() override {
        if (target) target->SetVolume(from);
    }
};

// Colours every vertex of the object's own copy of its mesh, and destroys that copy when it goes.
class LumTweenMeshColor final : public LumTweenBase, public TweenGradient {
public:
    static void Describe(Class<LumTweenMeshColor>& type);

private:
    void OnCreate() override;
    void LumUpdate(float eval) override;
    void OnDestroy() override;

    Ref<Mesh> mesh;
};

}  // namespace veltrane
