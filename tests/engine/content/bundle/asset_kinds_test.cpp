/*
 * Checks how the files in a bundle become textures, sprites, materials, meshes and fonts according
 * to their extensions, and how a component's fields refer to them. LoadWithPicture adds a small
 * valid picture to the given files, so that they have something to refer to, and loads at once, so
 * a faulty file shows as an exception. Lamp has a field for each sort of reference that is tried
 * out.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "engine/content/asset_bundle.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/font/font.h"
#include "engine/content/graphics/material.h"
#include "engine/content/graphics/mesh.h"
#include "engine/content/graphics/sprite.h"

namespace veltrane {

struct Lamp : Component {
    static void Describe(Class<Lamp>& type) {
        type.Base<Component>();
        // In a layout the key "type" names the component's class, so a field of that name is
        // written with the class in front, as "lampType".
        type.Field<&Lamp::kind>("type", Authored);
        type.Field<&Lamp::sprites>("sprites", Authored);
        type.Field<&Lamp::texture>("texture", Authored);
        type.Field<&Lamp::mesh>("mesh", Authored);
    }

    int32_t kind = 0;
    std::vector<Ref<Sprite>> sprites;
    Ref<Texture> texture;
    Ref<Mesh> mesh;
};

namespace {

Ref<AssetBundle> LoadWithPicture(std::vector<BundleFile> files) {
    // The 32 pixels are 8 * 4; the count has to match the size.
    files.push_back({"a.png", Picture{8, 4, std::vector<Color32>(32)}.EncodePng()});
    const auto bundle = AssetBundle::OpenMemory(WriteBundle(files));
    bundle->LoadNow();
    return bundle;
}

TEST(AssetKinds, APictureServesAsTextureAndAsSprites) {
    const auto bundle = LoadWithPicture({
        {"a.prefab", R"({"components": [{"type": "Lamp", "lampType": 2, "texture": "a.png", "mesh": "Cube",
            "sprites": ["a.png", "half.sprite", {"border": [1, 2, 3, 4], "texture": "a.png"}]}]})"},
        {"half.sprite", R"({"rect": [4, 0, 4, 4], "texture": "a.png"})"},
    });
    const Lamp& lamp = *bundle->Load<GameObject>("a.prefab")->GetComponent<Lamp>();
    EXPECT_EQ(lamp.kind, 2);
    EXPECT_EQ(lamp.mesh.Get(), &Mesh::Cube());
    EXPECT_EQ(lamp.texture.Get(), bundle->Load("a.png"));
    ASSERT_EQ(lamp.sprites.size(), 3u);
    for (const auto& sprite : lamp.sprites) EXPECT_EQ(sprite->GetTexture(), lamp.texture.Get());
    // The rect starts at 4 of 8 pixels and is 4 wide, which gives 0.5 and 0.5; its height is the
    // full 4 of 4. The sprite without a rect covers the whole picture.
    EXPECT_EQ(lamp.sprites[1]->GetUvRect(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(lamp.sprites[2]->GetRect(), (Rect{0, 0, 8, 4}));
    EXPECT_EQ(lamp.sprites[2]->GetBorder(), Vector4(1, 2, 3, 4));
}

TEST(AssetKinds, ReadsMaterialsAndMeshes) {
    const auto bundle = LoadWithPicture({
        {"water.mat", R"({"shader": "water.glsl", "blend": "Additive", "colors": {"_Color": "#ff0000"},
            "floats": {"_Speed": 2}, "vectors": {"_MainTex_ST": [4, 4]},
            "textures": {"_Mask": "a.png", "_MainTex": {"texture": "a.png", "wrapMode": "Repeat"}}})"},
        {"water.glsl", "void main() {}"},
        {"rock.mat", R"({"shader": "Lit"})"},
        {"blade.mesh", R"({"positions": [[0, 0], [0, 1], [1, 0]], "triangles": [0, 1, 2]})"},
    });
    const Material& water = *bundle->Load<Material>("water.mat");
    EXPECT_EQ(water.GetShader().GetSource(), "void main() {}");
    EXPECT_EQ(water.state.blend, BlendMode::Additive);
    EXPECT_EQ(water.GetMainColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(water.GetFloat(Shader::PropertyToID("_Speed")), 2);
    // The layout gives two numbers, and the rest of the vector is zero.
    EXPECT_EQ(water.GetVector(Shader::mainTexStId), Vector4(4, 4, 0, 0));
    // The wrap mode was written for _MainTex, but it belongs to the texture, which both properties
    // share, so _Mask shows it too.
    EXPECT_EQ(water.GetTexture(Shader::PropertyToID("_Mask"))->wrapMode, TextureWrapMode::Repeat);
    EXPECT_EQ(bundle->Load<Material>("rock.mat")->state, Shader::Lit().GetDefaultState());
    // The file has no normals, so they are worked out from the triangle. Its corners run clockwise
    // as seen from negative z: (0, 1) cross (1, 0) is -1, so it faces that way.
    EXPECT_THAT(bundle->Load<Mesh>("blade.mesh")->GetNormals().front(), Vector3(0, 0, -1));
}

TEST(AssetKinds, TheBuiltInFontBecomesTheDefault) {
    // The test needs this font to be installed on the machine.
    const BundleFile font{"defaultFont.ttc", ReadFile("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")};
    BuiltinResources::Install(AssetBundle::OpenMemory(WriteBundle({font})));
    // Installing the bundle is enough: the font is found by its name in it, and no separate load
    // is asked for.
    ASSERT_NE(Font::GetDefault(), nullptr);
    EXPECT_TRUE(Font::GetDefault()->HasCharacter(U'检'));
}

TEST(AssetKinds, AFaultyFileFailsTheLoadUnderItsName) {
    // Besides unreadable files, these hold values that parse but make no sense: a picture in place
    // of a shader, a scale of zero, triangles that use corners 1 and 2 of a mesh with one
    // position, and one uv for two positions. The blame must fall on b and not on a.png, which is
    // valid.
    const BundleFile cases[] = {
        {"b.png", "not a picture"},
        {"b.ttf", "not a font"},
        {"b.ogg", "not a sound"},
        {"b.mat", "[1]"},
        {"b.mat", R"({"floats": [1]})"},
        {"b.mat", R"({"shader": "a.png"})"},
        {"b.sprite", R"({"pixelsPerUnit": 0})"},
        {"b.sprite", R"({"texture": null})"},
        {"b.mesh", R"({"positions": [[0, 0]], "triangles": [0, 1, 2]})"},
        {"b.mesh", R"({"positions": [[0, 0], [1, 1]], "uvs": [[0, 0]]})"},
    };
    for (const BundleFile& file : cases) {
        EXPECT_THAT([&] { LoadWithPicture({file}); },
                    testing::ThrowsMessage<Error>(testing::StartsWith(file.path + ": ")))
            << file.content;
    }
}

}  // namespace
}  // namespace veltrane
