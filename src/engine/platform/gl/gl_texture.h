#pragma once

#include <optional>

#include "engine/content/graphics/render_texture.h"
#include "engine/platform/gl/gl_object.h"

namespace veltrane::inline Engine {

// The graphics card's copy of a Texture2D.
class GlTexture {
public:
    // To the active unit, after sending the rows that have changed.
    void Bind(const Texture2D& texture);

private:
    GlTextureName name;
    uint64_t revision = 0;
    Vector2 size;
    TextureFormat format = TextureFormat::RGBA32;
};

// The pixels of a RenderTexture.
class GlTarget {
public:
    explicit GlTarget(const RenderTexture& texture);

    // To the active unit.
    void Bind(const RenderTexture& texture) const;
    GLuint GetDrawFramebuffer() const { return multisampled ? multisampled->framebuffer : framebuffer; }
    GLuint GetReadFramebuffer() const { return framebuffer; }
    // Makes what was drawn readable. Changes the framebuffer bindings.
    void Resolve() const;

private:
    struct Multisampled {
        GlFramebufferName framebuffer;
        GlRenderbufferName color;
    };

    GLsizei width, height;
    GlTextureName color;
    GlRenderbufferName depth;
    GlFramebufferName framebuffer;
    std::optional<Multisampled> multisampled;
};

}  // namespace veltrane::inline Engine
