#pragma once

#include "engine/world/renderers/renderer.h"

namespace veltrane::inline Engine {

// Holds the mesh that the MeshRenderer beside it draws.
class MeshFilter final : public Component {
public:
    static void Describe(Class<MeshFilter>& type);

    Mesh* GetSharedMesh() const { return sharedMesh.Get(); }
    void SetSharedMesh(Mesh* mesh);
    // A copy that only this filter has, made on first use. Once it is destroyed, the shared one shows again.
    Mesh& GetMesh();
    void SetMesh(Mesh& mesh) { ownMesh = sharedMesh = mesh; }
    Mesh* GetShownMesh() const { return ownMesh ? ownMesh.Get() : sharedMesh.Get(); }

private:
    Ref<Mesh> sharedMesh;
    Ref<Mesh> ownMesh;
};

class MeshRenderer final : public Renderer {
public:
    static void Describe(Class<MeshRenderer>& type);

private:
    std::optional<Bounds> GetContentBounds() const override;
    void DrawContent(DrawList& list, const Camera& camera, DrawStyle style) override;
    Material& GetDefaultMaterial() const override { return Material::DefaultLit(); }

    Mesh* FindMesh() const;

    mutable Handle<MeshFilter> filter;
};

}  // namespace veltrane::inline Engine
