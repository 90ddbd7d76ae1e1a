#pragma once

#include <vector>

#include "engine/scene/game_object.h"

// Components that do all their work once, when they are created.
namespace veltrane {

// Instantiates each of `effects` under the parent of the same index.
class EffectBinder final : public Component {
public:
    static void Describe(Class<EffectBinder>& type);

    std::vector<Handle<Transform>> effectT;
    std::vector<Handle<GameObject>> effects;

private:
    void OnCreate() override;
};

// Makes the particles of its object move along with `customRelative`, if that is set by then.
class LumParticleCustomRelative final : public Component {
public:
    static void Describe(Class<LumParticleCustomRelative>& type);

    static inline Handle<Transform> customRelative;

private:
    void OnCreate() override;
};

// Tells the sprite renderer's shader where in a packed texture its sprite lies: "_SpriteData" gets x, y,
// width and height as fractions of the texture.
class LumSpriteMaterial final : public Component {
public:
    static void Describe(Class<LumSpriteMaterial>& type);

private:
    void OnCreate() override;
};

}  // namespace veltrane
