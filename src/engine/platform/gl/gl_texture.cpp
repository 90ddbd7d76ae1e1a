/*
 * Keeps GL copies of textures up to date and makes the storage that render textures are drawn
 * into. Binding a Texture2D's copy compares revisions and uploads when they differ. A render
 * target with antialiasing draws into a separate multisampled framebuffer, and its texture shows
 * the result after Resolve.
 */
#include "engine/platform/gl/gl_texture.h"

#include <algorithm>

namespace veltrane::inline Engine {
namespace {

// Set at every bind, so a changed mode works without an upload. Neither filter uses mipmaps, which
// matters because level 0 is the only one filled.
void BindWithSampling(GLuint name, const Texture& texture) {
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

void GlTexture::Bind(const Texture2D& texture) {
    BindWithSampling(name, texture);
    if (revision == texture.GetRevision()) return;

    const bool alphaOnly = texture.GetFormat() == TextureFormat::Alpha8;
    const GLenum layout = alphaOnly ? GL_RED : GL_RGBA;
    const GLsizei width = texture.GetWidth();
    // Rows are packed tightly: an alpha-only row 5 pixels wide takes 5 bytes, where the default
    // alignment of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (size == texture.GetSize() && format == texture.GetFormat()) {
        const Texture2D::Rows rows = texture.GetRowsChangedSince(revision);
        // For RGBA at width 256, a first changed row of 10 starts at byte 4 * 256 * 10 = 10240.
        const uint8_t* first = texture.GetData().data() + texture.GetBytesPerPixel() * width * rows.first;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, width, rows.count, layout, GL_UNSIGNED_BYTE, first);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, alphaOnly ? GL_R8 : GL_RGBA8, width, texture.GetHeight(), 0, layout,
                     GL_UNSIGNED_BYTE, texture.GetData().data());
        // The single stored channel is read as alpha over white. The colour case restores the
        // plain order, as this name may have held an alpha-only texture before.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alphaOnly ? GL_ONE : GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alphaOnly ? GL_ONE : GL_GREEN);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alphaOnly ? GL_ONE : GL_BLUE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alphaOnly ? GL_RED : GL_ALPHA);
    }
    // Recorded last, because the row query above needs the old revision.
    revision = texture.GetRevision();
    size = texture.GetSize();
    format = texture.GetFormat();
}

GlTarget::GlTarget(const RenderTexture& texture) : width(texture.GetWidth()), height(texture.GetHeight()) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const GLsizei samples =
        texture.GetAntiAliasing() > 1 ? std::min(texture.GetAntiAliasing(), maxSamples) : 0;
    // Works on the bound framebuffer, so depth lands beside the multisampled colour when there is
    // one. Both use `samples`, since a framebuffer with unequal counts is incomplete.
    const auto attach = [&](GLenum attachment, GLuint buffer, GLenum format) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };

    glBindTexture(GL_TEXTURE_2D, color);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (samples > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled.emplace().framebuffer);
        attach(GL_COLOR_ATTACHMENT0, multisampled->color, GL_RGBA8);
    }
    if (texture.GetDepth() > 0)
        attach(GL_DEPTH_ATTACHMENT, depth,
               texture.GetDepth() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16);

    // New storage has undefined contents, and a clear obeys the scissor and depth mask left by
    // earlier drawing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // With multisampling, the clear has not reached the texture itself yet.
    Resolve();
}

void GlTarget::Bind(const RenderTexture& texture) const { BindWithSampling(color, texture); }

void GlTarget::Resolve() const {
    if (!multisampled) return;
    // The scissor would cut the blit too.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace veltrane::inline Engine
