#pragma once

#include <GLES3/gl3.h>

namespace veltrane::inline Engine {

// Owns the name of a GL object. The context must be current when it comes and goes.
template <void (*generate)(GLsizei, GLuint*), void (*release)(GLsizei, const GLuint*)>
class GlObject {
public:
    GlObject() { generate(1, &name); }
    GlObject(const GlObject&) = delete;
    ~GlObject() { release(1, &name); }

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
};

using GlBufferName = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebufferName = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlQueryName = GlObject<glGenQueries, glDeleteQueries>;
using GlRenderbufferName = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTextureName = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArrayName = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

}  // namespace veltrane::inline Engine
