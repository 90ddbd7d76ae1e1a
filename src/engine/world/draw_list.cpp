/*
 * Records a frame as flat arrays that refer to each other by ranges: a pass names a run of calls,
 * and a call names runs of properties and indices. BeginPass must come before any draw, and each
 * draw joins the pass begun last. AddCall copies the style into a call, and the Draw overloads
 * then add the geometry.
 */
#include "engine/world/draw_list.h"

#include "base/error.h"
#include "base/never_destroyed.h"
#include "engine/scene/screen.h"

namespace veltrane::inline Engine {
namespace {

template <class T>
uint32_t CountOf(const T& entries) {
    return static_cast<uint32_t>(entries.size());
}

}  // namespace

Viewport Viewport::Whole(RenderTexture* target) {
    return {target, Rect::FromCorners({}, target ? target->GetSize() : Screen::GetSize())};
}

DrawList& DrawList::Current() { return NeverDestroyed<DrawList>(); }

void DrawList::BeginPass(DrawPass pass) {
    // Starts empty at the end of the calls, whatever the caller put there. Only the last pass
    // grows, so the calls of a pass stay in one run.
    pass.calls = {CountOf(calls), 0};
    passes.push_back(std::move(pass));
}

void DrawList::BeginOverlayPass() {
    // Maps pixels to the range from -1 to 1: on a screen 800 wide, x = 400 gives 400 * 2 / 800 - 1
    // = 0. Every z ends up at -1.
    Matrix4 flatten;
    flatten[0].x = 2.0f / Screen::GetWidth();
    flatten[1].y = 2.0f / Screen::GetHeight();
    flatten[2].z = 0;
    flatten[3] = {-1, -1, -1, 1};
    BeginPass({.viewport = Viewport::Whole(nullptr), .clearDepth = true, .viewProjection = flatten});
}

DrawCall& DrawList::AddCall(const DrawStyle& style) {
    if (passes.empty()) throw Error("nothing can be drawn before a pass is begun");
    const Material& material = style.material ? *style.material : Material::DefaultUnlit();

    const uint32_t first = CountOf(properties);
    const auto append = [&](const ShaderProperties& values) {
        properties.insert(properties.end(), values.GetEntries().begin(), values.GetEntries().end());
    };
    // The order sets the priority, as the later of two entries with one id holds: the material,
    // then the style's texture, then the overrides.
    append(material);
    if (style.texture) properties.push_back({Shader::mainTexId, {}, style.texture});
    if (style.overrides) append(*style.overrides);

    ++passes.back().calls.count;
    // The reference lasts only until the next call is added, so callers fill in their geometry at
    // once.
    return calls.emplace_back(DrawCall{.model = style.model,
                                       .shader = material.GetShader(),
                                       .state = material.state,
                                       .properties = {first, CountOf(properties) - first},
                                       .tint = style.tint,
                                       .clip = style.clip});
}

void DrawList::Draw(Mesh& mesh, const DrawStyle& style) {
    if (!mesh.GetIndices().empty()) AddCall(style).mesh = mesh;
}

void DrawList::Draw(std::span<const Vertex> newVertices, std::span<const uint32_t> newIndices,
                    const DrawStyle& style) {
    if (newIndices.empty()) return;
    // Checked before AddCall, so that a bad index leaves no half-made call behind.
    if (std::ranges::max(newIndices) >= newVertices.size()) throw Error("a triangle names a missing vertex");
    AddCall(style).indices = {CountOf(indices), CountOf(newIndices)};
    // Indices count from the start of the shared vertices: with 100 already there, 2 becomes 102.
    // The new vertices must therefore be appended after this loop.
    for (const uint32_t index : newIndices) indices.push_back(CountOf(vertices) + index);
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
}

void DrawList::Blit(Texture* source, const Viewport& destination, const Material* material) {
    constexpr Color32 white = Color32::White();
    const Vertex corners[] = {{{-1, -1, 0}, white, {0, 0}},
                              {{-1, 1, 0}, white, {0, 1}},
                              {{1, 1, 0}, white, {1, 1}},
                              {{1, -1, 0}, white, {1, 0}}};
    constexpr uint32_t triangles[] = {0, 1, 2, 2, 3, 0};
    // The corners already span the target from -1 to 1, so the pass sets no projection. It remains
    // the last pass, and later draws join it until another is begun.
    BeginPass({.viewport = destination});
    Draw(corners, triangles, {.material = material, .texture = source});
    // The destination's old content is undefined when it comes from the pool, so nothing blends with it.
    calls.back().state = {.blend = BlendMode::Opaque, .depthTest = false};
}

void DrawList::AddLight(const LightSample& light) {
    if (lights.size() < maxLights) lights.push_back(light);
}

void DrawList::Clear() {
    // Emptied together, because the ranges in passes and calls would otherwise point at entries
    // that are gone.
    passes.clear();
    calls.clear();
    properties.clear();
    vertices.clear();
    indices.clear();
    lights.clear();
}

const ShaderProperty* DrawList::FindProperty(const DrawCall& call, PropertyId id) const {
    // Looks only at the call's own run, so equal ids in other calls do not interfere.
    return ShaderProperty::FindIn(std::span(properties).subspan(call.properties.first, call.properties.count),
                                  id);
}

Vector4 DrawList::GetVector(const DrawCall& call, PropertyId id) const {
    const ShaderProperty* property = FindProperty(call, id);
    return property ? property->value : ShaderProperty::DefaultOf(id);
}

Texture* DrawList::GetTexture(const DrawCall& call, PropertyId id) const {
    const ShaderProperty* property = FindProperty(call, id);
    return property ? property->texture.Get() : nullptr;
}

}  // namespace veltrane::inline Engine
