/*
 * Draws single meshes and copies textures for callers that have no component of their own.
 * DrawMesh fills an entry from a shared pool and registers it as a Drawable, which then answers
 * for its bounds and draws its mesh like other drawables. When SceneDrawing's `drawn` callbacks
 * run, the pool unregisters the entries taken since the last time and empties them, so a mesh has
 * to be queued again to stay visible. Blit skips the pool and goes straight to the current draw
 * list.
 */
#include "engine/world/graphics.h"

#include <deque>

#include "base/never_destroyed.h"
#include "engine/world/camera.h"
#include "engine/world/scene_drawing.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

struct MeshDraw final : Drawable {
    using Drawable::StartDrawing;
    using Drawable::StopDrawing;

    std::optional<DrawInfo> GetDrawInfo() const override {
        // A lost camera's handle reads as null, which in `onlyCamera` would mean every camera, so
        // the flag tells the two cases apart.
        if (!mesh || (forOneCamera && !camera)) return std::nullopt;
        return DrawInfo{.bounds = mesh->GetBounds().Transformed(model),
                        .layer = layer,
                        .renderQueue = material ? material->GetRenderQueue() : Material::transparentQueue,
                        .onlyCamera = camera.Get()};
    }

    void Draw(DrawList& list, const Camera*) override {
        list.Draw(*mesh, {.material = material.Get(), .model = model, .overrides = &overrides});
    }

    Ref<Mesh> mesh;
    Matrix4 model;
    Ref<Material> material;
    int32_t layer = 0;
    Handle<Camera> camera;
    bool forOneCamera = false;
    ShaderProperties overrides;
};

// The entries are used again, so that a steady number of draws allocates nothing.
class MeshDraws {
public:
    MeshDraws() {
        SceneDrawing::Get().drawn.Add([this] { Retire(); });
    }

    MeshDraw& Take() {
        if (used == entries.size()) entries.emplace_back();
        return entries[used++];
    }

private:
    void Retire() {
        for (; used > 0; --used) {
            MeshDraw& entry = entries[used - 1];
            entry.StopDrawing();
            entry.mesh = nullptr;
            entry.material = nullptr;
            // DrawMesh assigns overrides only when it is given some, so leftovers would show on
            // the entry's next mesh.
            entry.overrides.Clear();
        }
    }

    // A deque does not move its elements when it grows at the end, so registered entries keep
    // their addresses.
    std::deque<MeshDraw> entries;
    size_t used = 0;
};

void BlitUnchanged(Texture* source, RenderTexture* destination) { Graphics::Blit(source, destination); }

}  // namespace

void Graphics::Describe(Class<Graphics>& type) {
    type.Method<&BlitUnchanged>("Blit", {"source", "destination"});
    type.Method<&Blit>("Blit", {"source", "destination", "material"});
}

void Graphics::Blit(Texture* source, RenderTexture* destination, const Material* material) {
    if (source && source == destination) throw Error("a texture cannot be copied onto itself");
    DrawList::Current().Blit(source, Viewport::Whole(destination), material);
}

void Graphics::DrawMesh(Mesh& mesh, const Matrix4& model, Material* material, int32_t layer, Camera* camera,
                        const ShaderProperties* overrides) {
    MeshDraw& draw = NeverDestroyed<MeshDraws>().Take();
    draw.mesh = mesh;
    draw.model = model;
    draw.material = material;
    draw.layer = layer;
    draw.camera = camera;
    draw.forOneCamera = camera != nullptr;
    if (overrides) draw.overrides = *overrides;
    draw.StartDrawing();
}

}  // namespace veltrane::inline Engine
