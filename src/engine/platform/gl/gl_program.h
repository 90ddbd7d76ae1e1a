#pragma once

#include <GLES3/gl3.h>

#include <vector>

#include "engine/world/draw_list.h"

namespace veltrane::inline Engine {

// A compiled Shader. One that does not compile is logged, and draws in magenta so that it is noticed.
class GlProgram {
public:
    explicit GlProgram(const Shader& shader);
    GlProgram(const GlProgram&) = delete;
    ~GlProgram() { glDeleteProgram(program); }

    // Makes it the current program, with all its uniforms set for the call.
    void Use(const DrawList& list, const DrawPass& pass, const DrawCall& call) const;
    // The texture property that each unit samples.
    std::span<const PropertyId> GetSamplers() const { return samplers; }

private:
    struct Uniform {
        PropertyId id;
        GLint location;
        GLenum type;
    };

    void FindUniforms();

    GLuint program = 0;
    GLint model, viewProjection, tint, time, lightPlaces, lightColors;
    std::vector<Uniform> properties;
    std::vector<PropertyId> samplers;
};

}  // namespace veltrane::inline Engine
