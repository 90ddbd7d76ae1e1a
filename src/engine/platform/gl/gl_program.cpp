/*
 * Turns the source of a Shader into a linked GL program and feeds that program's uniforms for a
 * draw. The constructor builds the program, or a magenta fallback when that fails, then sorts the
 * active uniforms into engine values, samplers and other properties. Use relies on that sorting:
 * it makes the program current and sets the engine values and properties, while samplers keep the
 * units they were given once.
 */
#include "engine/platform/gl/gl_program.h"

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <array>

#include "base/text.h"
#include "engine/scene/logger.h"
#include "engine/scene/time.h"

namespace veltrane::inline Engine {
namespace {

// The text begins right after the parenthesis because GLSL ES accepts #version on the first line
// alone.
constexpr const char* sharedPrelude = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Time;
)";

// VERTEX is defined for this stage alone, so one source can hold both stages and choose by #ifdef.
// With _MainTex_ST = (2, 2, 0.5, 0), a vertexUv of (0.25, 1) becomes (1, 2). The closing #line
// makes compiler messages count from the shader's own text.
constexpr const char* vertexPrelude = R"(
#define VERTEX
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec3 vertexNormal;
uniform mat4 _Model, _ViewProjection;
uniform vec4 _MainTex_ST, _Tint;
out vec2 uv;
out vec4 color;
out vec3 worldPosition, worldNormal;

void Emit(vec3 position) {
    // The cofactors turn a normal as the inverse transpose would, and exist for a flattened object too.
    mat3 axes = mat3(_Model);
    worldNormal = mat3(cross(axes[1], axes[2]), cross(axes[2], axes[0]), cross(axes[0], axes[1])) * vertexNormal;
    if (determinant(axes) < 0.0) worldNormal = -worldNormal;
    worldPosition = (_Model * vec4(position, 1)).xyz;
    uv = vertexUv * _MainTex_ST.xy + _MainTex_ST.zw;
    color = vertexColor * _Tint;
    gl_Position = _ViewProjection * vec4(worldPosition, 1);
}
#line 1
)";

// The shader text below spells the light count as a literal 4, which would not follow a change of
// maxLights.
static_assert(DrawList::maxLights == 4);
// A place with w above 0 is a point with range w; otherwise xyz is the direction to the light and
// distance plays no part. At distance 5 with w = 10, reach is 0.5 and the light counts for a
// quarter. The 1e-20 keeps a zero-length normal from dividing by zero.
constexpr const char* fragmentPrelude = R"(
uniform vec4 _LightPlaces[4];
uniform vec3 _LightColors[4];
in vec2 uv;
in vec4 color;
in vec3 worldPosition, worldNormal;
out vec4 fragColor;

vec3 LightAt(vec3 position, vec3 normal) {
    vec3 sum = vec3(0.25);
    for (int i = 0; i < 4; ++i) {
        vec4 place = _LightPlaces[i];
        vec3 toLight = place.w > 0.0 ? place.xyz - position : place.xyz;
        float reach = place.w > 0.0 ? max(1.0 - length(toLight) / place.w, 0.0) : 1.0;
        float facing = dot(normal, toLight) / max(length(normal) * length(toLight), 1e-20);
        sum += _LightColors[i] * max(facing, 0.0) * reach * reach;
    }
    return sum;
}
#line 1
)";

constexpr const char* plainVertexStage = "void main() { Emit(vertexPosition); }";
constexpr const char* magenta = "void main() { fragColor = vec4(1, 0, 1, 1); }";

// A longer log is cut to fit the array, whose zeros leave an empty string when GL writes nothing.
std::string LogOf(GLuint object, decltype(glGetShaderInfoLog) getLog) {
    std::array<char, 2048> text{};
    getLog(object, text.size(), nullptr, text.data());
    return text.data();
}

// 0, with the compiler's words in `log`, when it fails.
GLuint Build(const std::string& source, std::string& log) {
    const GLuint program = glCreateProgram();
    const auto addStage = [&](GLenum kind, const char* prelude, const char* body) {
        const GLuint stage = glCreateShader(kind);
        const char* pieces[] = {sharedPrelude, prelude, body};
        glShaderSource(stage, std::size(pieces), pieces, nullptr);
        glCompileShader(stage);
        log += LogOf(stage, glGetShaderInfoLog);
        glAttachShader(program, stage);
        glDeleteShader(stage);  // lasts as long as the program
    };
    const bool hasVertexStage = source.find("#ifdef VERTEX") != std::string::npos;
    addStage(GL_VERTEX_SHADER, vertexPrelude, hasVertexStage ? source.c_str() : plainVertexStage);
    addStage(GL_FRAGMENT_SHADER, fragmentPrelude, source.c_str());
    // Compile status needs no check of its own: a stage that failed to compile makes the link
    // fail.
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    if (log.empty()) log = LogOf(program, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const Shader& shader) {
    std::string log;
    program = Build(shader.GetSource(), log);
    if (!program) {
        Logger::Error(fmt::format("the shader '{}' does not compile: {}", shader.GetName(), Trim(log)));
        // The fallback has no VERTEX part, so it gets the plain vertex stage and covers the
        // object's usual shape.
        program = Build(magenta, log);
    }
    FindUniforms();
}

void GlProgram::FindUniforms() {
    const auto locate = [&](const char* name) { return glGetUniformLocation(program, name); };
    // A uniform that the program lacks or does not use is located at -1, which glUniform calls
    // ignore, so Use can set it without a check.
    model = locate("_Model");
    viewProjection = locate("_ViewProjection");
    tint = locate("_Tint");
    time = locate("_Time");
    lightPlaces = locate("_LightPlaces");
    lightColors = locate("_LightColors");
    const std::array provided{model, viewProjection, tint, time, lightPlaces, lightColors};

    glUseProgram(program);
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 256> name{};
        GLint length = 0;
        GLenum type = 0;
        glGetActiveUniform(program, index, name.size(), nullptr, &length, &type, name.data());
        const GLint location = locate(name.data());
        // Compares locations, not names, because GL reports an array as "_LightPlaces[0]", which
        // is located where "_LightPlaces" is.
        if (std::ranges::count(provided, location) > 0) continue;

        const PropertyId id = Shader::PropertyToID(name.data());
        if (type == GL_SAMPLER_2D) {
            // Units go out in order of discovery, so the second sampler gets unit 1 and index 1 in
            // `samplers`. glUniform1i writes to the current program, hence glUseProgram above.
            glUniform1i(location, static_cast<GLint>(samplers.size()));
            samplers.push_back(id);
        } else {
            properties.push_back({id, location, type});
        }
    }
}

void GlProgram::Use(const DrawList& list, const DrawPass& pass, const DrawCall& call) const {
    glUseProgram(program);
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(call.model));
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
    glUniform4f(tint, call.tint.r, call.tint.g, call.tint.b, call.tint.a);
    glUniform1f(time, Time::GetTime());

    // Shaders without lighting skip the copying. Both arrays follow the order of GetLights, so an
    // index means the same light in each; that list must not exceed maxLights.
    if (lightPlaces >= 0) {
        std::array<Vector4, DrawList::maxLights> places;
        std::array<Vector3, DrawList::maxLights> colors;
        std::ranges::transform(list.GetLights(), places.begin(), &LightSample::place);
        std::ranges::transform(list.GetLights(), colors.begin(), &LightSample::color);
        glUniform4fv(lightPlaces, places.size(), glm::value_ptr(places.front()));
        glUniform3fv(lightColors, colors.size(), glm::value_ptr(colors.front()));
    }

    for (const Uniform& uniform : properties) {
        const Vector4 value = list.GetVector(call, uniform.id);
        switch (uniform.type) {
            case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
            case GL_FLOAT_VEC2: glUniform2f(uniform.location, value.x, value.y); break;
            case GL_FLOAT_VEC3: glUniform3f(uniform.location, value.x, value.y, value.z); break;
            case GL_FLOAT_VEC4: glUniform4f(uniform.location, value.x, value.y, value.z, value.w); break;
        }
    }
}

}  // namespace veltrane::inline Engine
