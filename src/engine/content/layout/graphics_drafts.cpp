/*
 * Turns the files of sprites, materials and meshes into assets. Create makes a sprite or material
 * with default content, and Link later reads the JSON into that same object, so references handed
 * out in between stay valid. A mesh refers to no other asset: its constructor parses and checks
 * the file, and Create builds the finished mesh. The structs at the top describe the shape of the
 * files to the ValueReader.
 */
#include "engine/content/layout/graphics_drafts.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

#include "engine/content/bundle/bundle_format.h"
#include "engine/content/content_error.h"

namespace veltrane::inline Engine {

// The fields of a material file apart from its property tables. The optional ones tell "not given"
// from a given false or 0, since what is missing comes from the shader.
struct MaterialFile {
    static void Describe(Class<MaterialFile>& type) {
        type.Field<&MaterialFile::shader>("shader", Authored);
        type.Field<&MaterialFile::blend>("blend", Authored);
        type.Field<&MaterialFile::cull>("cull", Authored);
        type.Field<&MaterialFile::depthTest>("depthTest", Authored);
        type.Field<&MaterialFile::depthWrite>("depthWrite", Authored);
        type.Field<&MaterialFile::renderQueue>("renderQueue", Authored);
    }

    Ref<Shader> shader;
    std::optional<BlendMode> blend;
    std::optional<CullMode> cull;
    std::optional<bool> depthTest;
    std::optional<bool> depthWrite;
    std::optional<int32_t> renderQueue;
};

// An entry of the "textures" table, with sampling modes that are left alone unless given.
struct MaterialTexture {
    static void Describe(Class<MaterialTexture>& type) {
        type.Field<&MaterialTexture::texture>("texture", Authored);
        type.Field<&MaterialTexture::wrapMode>("wrapMode", Authored);
        type.Field<&MaterialTexture::filterMode>("filterMode", Authored);
    }

    Ref<Texture> texture;
    std::optional<TextureWrapMode> wrapMode;
    std::optional<FilterMode> filterMode;
};

struct MeshFile {
    static void Describe(Class<MeshFile>& type) {
        type.Field<&MeshFile::positions>("positions", Authored);
        type.Field<&MeshFile::triangles>("triangles", Authored);
        type.Field<&MeshFile::uvs>("uvs", Authored);
        type.Field<&MeshFile::colors>("colors", Authored);
        type.Field<&MeshFile::normals>("normals", Authored);
    }

    std::vector<Vector3> positions;
    std::vector<uint32_t> triangles;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
};

namespace {

template <class T, class... Args>
Ref<T> MakeNamedAfter(const std::string& file, Args&... args) {
    const Ref<T> asset = Make<T>(args...);
    asset->SetName(AssetNameOf(file));
    return asset;
}

// Takes the table of shader properties under `key` out of `fields`, and hands its entries to `set`.
template <class T, class Set>
void TakeTable(ValueReader& reader, Json& fields, const std::string& key, Set set) {
    if (!fields.contains(key)) return;
    const Json& table = fields[key];
    if (!table.is_object()) throw Error("\"" + key + "\" must be an object");
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        // A fresh value for each entry, so that nothing carries over from the one before.
        T value{};
        // A texture may be given without its object: "_MainTex": "a.png" is read as {"texture":
        // "a.png"}.
        const bool isBareTexture = std::is_same_v<T, MaterialTexture> && !entry->is_object();
        reader.Read(isBareTexture ? Json{{"texture", *entry}} : *entry, value, key + "." + entry.key());
        set(Shader::PropertyToID(entry.key()), value);
    }
    // MaterialFile has no member for the table, so it must be gone before ReadMaterial reads the
    // remaining fields.
    fields.erase(key);
}

// Takes `fields` by value because TakeTable erases from it, while the draft's own JSON is const
// and shared.
void ReadMaterial(ValueReader& reader, Json fields, Material& material) {
    TakeTable<float>(reader, fields, "floats", std::bind_front(&Material::SetFloat, &material));
    TakeTable<Color>(reader, fields, "colors", std::bind_front(&Material::SetColor, &material));
    TakeTable<Vector4>(reader, fields, "vectors", std::bind_front(&Material::SetVector, &material));
    TakeTable<MaterialTexture>(reader, fields, "textures", [&](PropertyId id, const MaterialTexture& slot) {
        material.SetTexture(id, slot.texture.Get());
        // The modes belong to the texture, not to the material, so this changes them for all that
        // use the texture.
        if (slot.texture && slot.wrapMode) slot.texture->wrapMode = *slot.wrapMode;
        if (slot.texture && slot.filterMode) slot.texture->filterMode = *slot.filterMode;
    });

    MaterialFile given;
    reader.Read(fields, given);
    if (given.shader) material.SetShader(*given.shader);
    if (given.renderQueue) material.SetRenderQueue(*given.renderQueue);
    // Must follow SetShader, as the defaults are those of the shader just chosen. A file with the
    // shader "Lit" and just a "cull" keeps Lit's opaque blending and its depth settings.
    const RenderState usual = material.GetShader().GetDefaultState();
    material.state = {given.blend.value_or(usual.blend), given.cull.value_or(usual.cull),
                      given.depthTest.value_or(usual.depthTest), given.depthWrite.value_or(usual.depthWrite)};
}

}  // namespace

std::vector<Ref<EngineObject>> SpriteDraft::Create() { return {sprite = MakeNamedAfter<Sprite>(file)}; }

void SpriteDraft::Link(const AssetFinder& find) {
    ValueReader(file, find).ReadInto(*sprite, ClassOf<Sprite>(), *json);
}

std::vector<Ref<EngineObject>> MaterialDraft::Create() {
    // Unlit stands in until Link has read the file, and stays if the file names no shader.
    return {material = MakeNamedAfter<Material>(file, Shader::Unlit())};
}

void MaterialDraft::Link(const AssetFinder& find) {
    ValueReader reader(file, find);
    InFile(file, [&] { ReadMaterial(reader, *json, *material); });
}

MeshDraft::MeshDraft(std::string path, std::string_view text) : file(std::move(path)) {
    MeshFile given;
    ValueReader(file).Read(ParseJson(file, text), given);
    // The loop below indexes these lists by position, so a shorter one would be read past its end.
    // With 4 positions, 0 or 4 uvs are accepted and 3 are refused.
    for (const size_t count : {given.uvs.size(), given.colors.size(), given.normals.size()}) {
        if (count != 0 && count != given.positions.size())
            throw Error("uvs, colors and normals must be as many as the positions, or none");
    }
    for (size_t index = 0; index < given.positions.size(); ++index) {
        // Where a list is empty, the vertex keeps its default uv or color.
        Vertex& vertex = vertices.emplace_back(Vertex{given.positions[index]});
        if (!given.uvs.empty()) vertex.uv = given.uvs[index];
        if (!given.colors.empty()) vertex.color = Color32::From(given.colors[index]);
    }
    indices = std::move(given.triangles);
    normals = std::move(given.normals);
}

std::vector<Ref<EngineObject>> MeshDraft::Create() {
    const auto mesh = MakeNamedAfter<Mesh>(file);
    InFile(file, [&] { mesh->SetGeometry(vertices, indices, normals); });
    // Takes no arguments and works on the mesh's own geometry, so it must come after SetGeometry.
    // Normals from the file are left as they are.
    if (normals.empty()) mesh->RecalculateNormals();
    return {mesh};
}

}  // namespace veltrane::inline Engine
