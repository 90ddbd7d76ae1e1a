#pragma once

#include <vector>

#include "engine/world/renderers/mesh_renderer.h"

namespace veltrane {

// Leaves fading copies of a moving mesh behind. Its material must take its colour from "_Color".
class LumAfterImageEffect final : public Component {
public:
    static void Describe(Class<LumAfterImageEffect>& type);

    // Records a copy now, unless the object has not moved since the last one or the effect is disabled.
    void CreateCustomAfterImage(float seconds);

    // The copies of those that use it move along with it.
    static inline Handle<Transform> customRelativeTransform;
    bool useCustomRelativeTransform = false;
    bool enableAfterImage = false;           // record a copy every `intervalTime`
    Color afterImageColor = Color::Black();  // every draw overwrites its alpha
    float survivalTime = 1;
    float intervalTime = 0.2f;
    float initialAlpha = 1;
    int32_t maxCount = 3;

private:
    struct AfterImage {
        Ref<Mesh> mesh;  // shared with the object, so never destroyed from here
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        float maxDuration;
        float duration;  // what is left
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { images.clear(); }

    Vector3 GetOrigin() const;
    void Draw(const AfterImage& image);

    Handle<MeshRenderer> meshRenderer;
    Handle<MeshFilter> meshFilter;
    std::vector<AfterImage> images;  // oldest first
    ShaderProperties block;
    Vector3 lastPosition;
    float time = 0;
};

}  // namespace veltrane
