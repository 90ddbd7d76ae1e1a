/*
 * Declares the drafts that turn sprite, material and mesh files into assets. Create must run
 * before Link, which fills the sprite or material that Create made; a mesh is complete after
 * Create.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/graphics/material.h"
#include "engine/content/graphics/mesh.h"
#include "engine/content/graphics/sprite.h"
#include "engine/content/layout/json_draft.h"

// The files are described in docs/content.md.
namespace veltrane::inline Engine {

class SpriteDraft final : public JsonDraft {
public:
    using JsonDraft::JsonDraft;

    std::vector<Ref<EngineObject>> Create() override;
    void Link(const AssetFinder& find) override;

private:
    // Null until Create has run.
    Ref<Sprite> sprite;
};

class MaterialDraft final : public JsonDraft {
public:
    using JsonDraft::JsonDraft;

    std::vector<Ref<EngineObject>> Create() override;
    void Link(const AssetFinder& find) override;

private:
    Ref<Material> material;
};

class MeshDraft final : public AssetDraft {
public:
    // Throws if the file is malformed or its lists differ in length.
    MeshDraft(std::string file, std::string_view text);

    std::vector<Ref<EngineObject>> Create() override;

private:
    std::string file;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Empty if the file has none; Create then has the mesh compute them.
    std::vector<Vector3> normals;
};

}  // namespace veltrane::inline Engine
