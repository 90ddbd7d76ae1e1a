#pragma once

#include <string>
#include <string_view>

#include "engine/scene/engine_object.h"

namespace veltrane::inline Engine {

enum class BlendMode { Opaque, Alpha, Additive, Multiply, Premultiplied };
void Describe(Enum<BlendMode>& type);

// Which side of a triangle is left out.
enum class CullMode { Off, Front, Back };
void Describe(Enum<CullMode>& type);

struct RenderState {
    BlendMode blend = BlendMode::Alpha;
    CullMode cull = CullMode::Off;
    bool depthTest = true;
    bool depthWrite = false;

    bool operator==(const RenderState&) const = default;
};

// The number that stands for the name of a shader property.
using PropertyId = int32_t;

// A program in GLSL ES 3.00, without the version line. The source is a fragment shader that can use
//
//     in vec2 uv;  in vec4 color;  in vec3 worldPosition;  in vec3 worldNormal;  out vec4 fragColor;
//     uniform sampler2D _MainTex;  uniform vec4 _Color;  uniform float _Time;
//     vec3 LightAt(vec3 position, vec3 normal);
//
// without declaring them. `uv` has _MainTex_ST applied, and `color` is that of the vertex times the tint of
// the draw. Further uniforms (float, vec2 to vec4, sampler2D) take the material property of their name.
//
// A source with an "#ifdef VERTEX" is compiled for both stages, and writes those four inputs itself from
//
//     in vec3 vertexPosition;  in vec4 vertexColor;  in vec2 vertexUv;  in vec3 vertexNormal;
//     uniform mat4 _Model, _ViewProjection;  uniform vec4 _MainTex_ST, _Tint;
//
// or lets `void Emit(vec3 position)` do so.
class Shader final : public EngineObject {
public:
    static void Describe(Class<Shader>& type);

    static constexpr PropertyId colorId = 0;      // "_Color", white unless set
    static constexpr PropertyId mainTexId = 1;    // "_MainTex", white unless set
    static constexpr PropertyId mainTexStId = 2;  // "_MainTex_ST": tiling in x and y, offset in z and w

    static PropertyId PropertyToID(std::string_view name);

    // The built-in shaders "UI" (blended, ignores depth), "Unlit" (blended) and "Lit" (opaque). Null for any
    // other name.
    static Shader* Find(std::string_view name);
    static Shader& Ui();
    static Shader& Unlit();
    static Shader& Lit();

    Shader(std::string name, std::string source, RenderState defaultState = {});

    const std::string& GetSource() const { return source; }
    // What a new material starts with.
    RenderState GetDefaultState() const { return defaultState; }

private:
    std::string source;
    RenderState defaultState;
};

}  // namespace veltrane::inline Engine
