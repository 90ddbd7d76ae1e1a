#pragma once

#include <optional>

#include "engine/content/graphics/shader_properties.h"

namespace veltrane::inline Engine {

// A shader with values for its properties, and the way its output is combined with what is there.
class Material final : public EngineObject, public ShaderProperties {
public:
    static void Describe(Class<Material>& type);

    // Lower queues are drawn first. Up to `lastOpaqueQueue` things are drawn from near to far and before all
    // others; above it, by sorting order and from far to near.
    static constexpr int32_t opaqueQueue = 2000;
    static constexpr int32_t lastOpaqueQueue = 2500;
    static constexpr int32_t transparentQueue = 3000;

    // Shared by all, one for each built-in shader.
    static Material& DefaultUi();
    static Material& DefaultUnlit();
    static Material& DefaultLit();

    explicit Material(Shader& shader) : state(shader.GetDefaultState()), shader(shader) {}
    Ref<Material> Clone() const;

    // The unlit one once its own is destroyed.
    Shader& GetShader() const { return shader ? *shader : Shader::Unlit(); }
    void SetShader(Shader& value) { shader = value; }

    Color GetMainColor() const { return GetColor(Shader::colorId); }
    void SetMainColor(Color value) { SetColor(Shader::colorId, value); }
    Texture* GetMainTexture() const { return GetTexture(Shader::mainTexId); }
    void SetMainTexture(Texture* value) { SetTexture(Shader::mainTexId, value); }

    // Follows the blend mode until it is set.
    int32_t GetRenderQueue() const;
    void SetRenderQueue(int32_t value) { renderQueue = value; }

    RenderState state;

private:
    Ref<Shader> shader;
    std::optional<int32_t> renderQueue;
};

// Values that take the place of a material's own for one renderer or one draw. Native code that shares
// them with no script can hold plain ShaderProperties.
class MaterialPropertyBlock final : public Object, public ShaderProperties {
public:
    static void Describe(Class<MaterialPropertyBlock>& type);
};

}  // namespace veltrane::inline Engine
