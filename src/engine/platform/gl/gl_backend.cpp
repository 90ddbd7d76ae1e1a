/*
 * Carries out a draw list pass by pass on a given framebuffer. DrawOnto first drops the resources
 * of assets that are gone, uploads the list's own geometry and sets up the targets that will be
 * sampled. RunPass then binds and clears one target, copies in a backdrop if there is one, and
 * hands its calls to RunCall. OpenGL state persists between calls, so each call sets its blending,
 * depth, culling and scissor again.
 */
#include "engine/platform/gl/gl_backend.h"

#include "engine/scene/screen.h"

namespace veltrane::inline Engine {
namespace {

struct PixelBox {
    // The edges are rounded, not the size, so that neighbouring rectangles meet without a gap or
    // an overlap. With x 0.4 and width 1.2 the edges 0.4 and 1.6 become 0 and 2, and a neighbour
    // that starts at 1.6 also starts at 2.
    explicit PixelBox(const Rect& rect)
        : left(RoundToInt(rect.x)),
          bottom(RoundToInt(rect.y)),
          right(RoundToInt(rect.Max().x)),
          top(RoundToInt(rect.Max().y)) {}

    void PassTo(decltype(glViewport) set) const { set(left, bottom, right - left, top - bottom); }

    GLint left, bottom, right, top;
};

template <class T>
bool WasDestroyed(const Ref<T>& asset) {
    // A reference that was never set also tests false. Comparing it with an empty one tells the
    // two apart: a pass without a target draws to the screen, while one whose target was destroyed
    // is skipped.
    return !asset && asset != Ref<T>();
}

void Switch(GLenum capability, bool on) { (on ? glEnable : glDisable)(capability); }

void Clear(const std::optional<Color>& color, bool depth) {
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    // glClear obeys the depth mask, which an earlier call may have left off.
    glDepthMask(GL_TRUE);
    if (color || depth) glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void SetBlend(BlendMode mode) {
    Switch(GL_BLEND, mode != BlendMode::Opaque);
    switch (mode) {
        case BlendMode::Opaque: break;
        case BlendMode::Alpha:
            // Alpha has factors of its own so that a target gathers coverage. Alpha 0.5 over an
            // empty pixel gives 0.5, where GL_SRC_ALPHA would give 0.25.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE); break;
        case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
}

void SetState(const DrawCall& call) {
    const RenderState& state = call.state;
    SetBlend(state.blend);
    // OpenGL writes no depth while the test is disabled. A call that only writes therefore enables
    // it too, with a comparison that lets everything pass.
    Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
    glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.depthWrite);
    Switch(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    glFrontFace(glm::determinant(glm::mat3(call.model)) < 0 ? GL_CCW : GL_CW);  // a mirror turns the winding
}

// The pixels that the call may touch.
Rect ScissorOf(const DrawPass& pass, const DrawCall& call) {
    const Rect& viewport = pass.viewport.pixels;
    if (!call.clip) return viewport;
    const Matrix4 toClipSpace = pass.viewProjection * call.model;
    // The result is the upright box around the four projected corners, so for a rotated clip it is
    // larger than the clip itself.
    Vector2 min(infinity), max(-infinity);
    for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(1, 1)}) {
        const Vector4 point = toClipSpace * Vector4(call.clip->Min() + corner * call.clip->Size(), 0, 1);
        // A corner level with the eye or behind it has no usable projection, so the whole viewport
        // is taken. The negated test also catches NaN.
        if (!(point.w > 0)) return viewport;
        // Maps -1..1 to 0..1. A projected x of 0.5 becomes 0.75, which is pixel 250 in a viewport
        // that starts at 100 and is 200 wide.
        const Vector2 fraction = Vector2(point) / point.w / 2.0f + 0.5f;
        const Vector2 pixel =
            viewport.Min() + Vector2(Clamp01(fraction.x), Clamp01(fraction.y)) * viewport.Size();
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    return Rect::FromCorners(min, max);
}

}  // namespace

Picture GlBackend::DrawToPicture(const DrawList& list) {
    const Ref<RenderTexture> screen = Make<RenderTexture>(Screen::GetWidth(), Screen::GetHeight(), 24);
    const GlTarget target(*screen);
    DrawOnto(target.GetDrawFramebuffer(), list);

    Picture picture{screen->GetWidth(), screen->GetHeight()};
    picture.pixels.resize(picture.width * picture.height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.GetReadFramebuffer());
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    for (Color32& pixel : picture.pixels) pixel.a = 255;  // nothing shines through a screen
    return picture;
}

size_t GlBackend::CountResources() const {
    return textures.GetSize() + targets.GetSize() + meshes.GetSize() + programs.GetSize();
}

void GlBackend::DrawOnto(GLuint screen, const DrawList& list) {
    textures.Sweep();
    targets.Sweep();
    meshes.Sweep();
    programs.Sweep();
    // Calls without a mesh draw ranges of this geometry, so it must be in place before the first
    // pass.
    streamed.Upload(list.GetVertices(), list.GetIndices());
    // Setting a target up disturbs the bindings, so it must not happen in the middle of a pass.
    for (const ShaderProperty& property : list.GetProperties()) {
        if (auto* sampled = dynamic_cast<RenderTexture*>(property.texture.Get())) TargetOf(*sampled);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glDisable(GL_SCISSOR_TEST);
    Clear(Color::Black(), true);
    for (const DrawPass& pass : list.GetPasses()) {
        if (!WasDestroyed(pass.viewport.target)) RunPass(screen, list, pass);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
}

void GlBackend::RunPass(GLuint screen, const DrawList& list, const DrawPass& pass) {
    // Both targets are looked up before anything is bound, since a first lookup sets the target up
    // and would disturb the bindings.
    const GlTarget* target = pass.viewport.target ? &TargetOf(*pass.viewport.target) : nullptr;
    GLuint backdrop = screen;
    if (pass.backdrop && pass.backdrop->target)
        backdrop = TargetOf(*pass.backdrop->target).GetReadFramebuffer();

    const PixelBox box(pass.viewport.pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->GetDrawFramebuffer() : screen);
    glEnable(GL_SCISSOR_TEST);
    box.PassTo(glViewport);
    box.PassTo(glScissor);
    // The scissor must be set by now, because glClear ignores the viewport and would otherwise
    // wipe the whole target.
    Clear(pass.clearColor, pass.clearDepth);
    if (pass.backdrop) {
        const PixelBox from(pass.backdrop->pixels);
        // Only the read side is rebound, so the pass's own target stays bound for drawing.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, backdrop);
        glBlitFramebuffer(from.left, from.bottom, from.right, from.top, box.left, box.bottom, box.right,
                          box.top, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    for (const DrawCall& call : list.GetCalls(pass)) {
        if (call.shader && !WasDestroyed(call.mesh)) RunCall(list, pass, call);
    }
    if (target) target->Resolve();
}

void GlBackend::RunCall(const DrawList& list, const DrawPass& pass, const DrawCall& call) {
    // The shader is passed twice: first as the key of the cache, then as the argument that builds
    // the program.
    const GlProgram& program = programs.For(*call.shader, *call.shader);
    program.Use(list, pass, call);
    GLenum unit = GL_TEXTURE0;
    for (const PropertyId id : program.GetSamplers()) {
        Texture* texture = list.GetTexture(call, id);
        // Sampling what is being drawn into is undefined.
        if (texture && pass.viewport.target == texture) return;
        // Units are handed out from 0 in the order of GetSamplers, so the program's samplers must
        // be numbered in that order.
        glActiveTexture(unit++);
        BindTexture(texture);
    }
    SetState(call);
    // Set for each call, as the clip of the previous one would otherwise still hold.
    PixelBox(ScissorOf(pass, call)).PassTo(glScissor);

    if (call.mesh) {
        meshes.For(*call.mesh).Draw(*call.mesh);
    } else {
        streamed.Draw(call.indices);
    }
}

void GlBackend::BindTexture(Texture* texture) {
    if (auto* rendered = dynamic_cast<RenderTexture*>(texture)) return TargetOf(*rendered).Bind(*rendered);
    // No texture means plain white. The cast is unchecked, so whatever is not a RenderTexture must
    // be a Texture2D.
    Texture2D& picture = texture ? static_cast<Texture2D&>(*texture) : Texture2D::White();
    textures.For(picture).Bind(picture);
}

}  // namespace veltrane::inline Engine
