#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/content/graphics/material.h"
#include "engine/content/graphics/mesh.h"
#include "engine/content/graphics/render_texture.h"

namespace veltrane::inline Engine {

// A run of entries in one of the draw list's arrays.
struct DrawRange {
    uint32_t first = 0, count = 0;
};

// A light as shaders see it.
struct LightSample {
    Vector4 place;  // w = 0: the direction toward the light; otherwise its position, with its range in w
    Vector3 color;
};

// A rectangle of pixels, counted from the lower left corner, in a render texture or else on the screen.
struct Viewport {
    static Viewport Whole(RenderTexture* target);

    Ref<RenderTexture> target;
    Rect pixels;
};

// Draws that share a target and a point of view.
struct DrawPass {
    Viewport viewport;
    std::optional<Color> clearColor;
    bool clearDepth = false;
    std::optional<Viewport> backdrop;  // copied in before the draws
    Matrix4 viewProjection;
    DrawRange calls;  // filled in by the list
};

// How triangles are to be drawn. It borrows what it points to only for the call that takes it.
struct DrawStyle {
    const Material* material = nullptr;  // null: the default unlit one
    Matrix4 model;
    Texture* texture = nullptr;  // in place of the material's "_MainTex"
    Color tint = Color::White();
    const ShaderProperties* overrides = nullptr;
    // In the space of the vertices, at z = 0. It is applied as the upright box around it on the target.
    std::optional<Rect> clip;
};

// One draw, with its material as it was at that moment.
struct DrawCall {
    Ref<Mesh> mesh;     // empty for streamed vertices
    DrawRange indices;  // into the list's own, without a mesh
    Matrix4 model;
    Ref<Shader> shader;
    RenderState state;
    DrawRange properties;  // of two with one id, the later holds
    Color tint;
    std::optional<Rect> clip;
};

// Everything that one frame draws, in order, onto a black screen. The back end only reads it.
class DrawList {
public:
    static constexpr size_t maxLights = 4;

    // The list of the running frame. It stays until the next one begins.
    static DrawList& Current();

    void BeginPass(DrawPass pass);
    // A pass over the whole screen, in which x and y are pixels and z does not matter.
    void BeginOverlayPass();

    // These add to the pass begun last. A mesh stays on the graphics card while it is unchanged; streamed
    // vertices are copied now and sent every frame.
    void Draw(Mesh& mesh, const DrawStyle& style);
    void Draw(std::span<const Vertex> newVertices, std::span<const uint32_t> newIndices,
              const DrawStyle& style);

    // A pass of its own that stretches `source` over the viewport, as "_MainTex" of the material if there
    // is one, and otherwise unchanged.
    void Blit(Texture* source, const Viewport& destination, const Material* material = nullptr);

    // Ignored beyond `maxLights`.
    void AddLight(const LightSample& light);
    void Clear();

    std::span<const DrawPass> GetPasses() const { return passes; }
    std::span<const DrawCall> GetCalls() const { return calls; }
    std::span<const DrawCall> GetCalls(const DrawPass& pass) const {
        return GetCalls().subspan(pass.calls.first, pass.calls.count);
    }
    std::span<const ShaderProperty> GetProperties() const { return properties; }
    std::span<const Vertex> GetVertices() const { return vertices; }
    std::span<const uint32_t> GetIndices() const { return indices; }
    std::span<const LightSample> GetLights() const { return lights; }

    // What the shader of that call gets for a property.
    Vector4 GetVector(const DrawCall& call, PropertyId id) const;
    Texture* GetTexture(const DrawCall& call, PropertyId id = Shader::mainTexId) const;

private:
    DrawCall& AddCall(const DrawStyle& style);
    const ShaderProperty* FindProperty(const DrawCall& call, PropertyId id) const;

    std::vector<DrawPass> passes;
    std::vector<DrawCall> calls;
    std::vector<ShaderProperty> properties;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<LightSample> lights;
};

}  // namespace veltrane::inline Engine
