/*
 * Exercises pictures, textures, pooled render textures and meshes without drawing them, mostly
 * through their edge cases: damaged input, ranges out of bounds, double release and destruction.
 */
#include "base/error.h"
#include "engine/content/graphics/mesh.h"
#include "engine/content/graphics/render_texture.h"
#include "support/frames.h"

namespace veltrane::test {
namespace {

TEST(Picture, SurvivesEncodingAndRefusesWhatIsDamagedOrHuge) {
    const Picture original{1, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}}};
    const std::string png = original.EncodePng();
    EXPECT_EQ(Picture::Decode(png).pixels, original.pixels);

    std::string huge = png;
    // Adds 0x40 * 256 = 16384 to the width while the pixel data stays tiny.
    huge[18] = 0x40;  // the second-lowest byte of the width
    // This texture is shared, so a failed load has to report false and leave its pixels as they
    // were.
    Texture2D& texture = Texture2D::White();
    for (const std::string& file : {std::string(), std::string("BM"), png.substr(0, 40), huge}) {
        EXPECT_THROW(Picture::Decode(file), Error);
        EXPECT_FALSE(texture.LoadImage(file));
    }
    EXPECT_EQ(texture.GetPixel(0, 0), Color::White());
}

TEST(Texture2D, TellsWhichRowsChangedAndKeepsItsPixelsWhenResized) {
    const auto texture = Make<Texture2D>(4, 8, TextureFormat::Alpha8);
    texture->SetPixel(0, 0, Color::White());
    const uint64_t known = texture->GetRevision();
    texture->SetPixel(3, 2, Color::White());
    texture->EditRows({4, 2});
    // Row 2 and rows 4 to 5 are reported as one span, 2 to 5, which takes in the untouched row 3.
    // Row 0 changed before the known revision and is left out.
    EXPECT_EQ(texture->GetRowsChangedSince(known).first, 2);
    EXPECT_EQ(texture->GetRowsChangedSince(known).count, 4);
    EXPECT_THROW(texture->EditRows({7, 2}), Error);

    EXPECT_THROW(texture->Resize(0, 4), Error);
    texture->Resize(16, 4);
    // The pixel moves from index 2 * 4 + 3 = 11 to 2 * 16 + 3 = 35, so rows must be copied one by
    // one.
    EXPECT_EQ(texture->GetPixel(3, 2).a, 1);
    EXPECT_EQ(texture->GetPixel(4, 2).a, 0);
}

TEST(RenderTexture, PoolLendsEachTextureToOneAtATimeAndDropsIdleOnes) {
    const auto first = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(first.Get());
    // The second release must not enter the texture in the pool twice, or the two requests for 8 x
    // 8 below would share it.
    RenderTexture::ReleaseTemporary(first.Get());
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 16), first);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), first);
    const auto second = RenderTexture::GetTemporary(8, 8);
    EXPECT_NE(second, first);

    RenderTexture::ReleaseTemporary(second.Get());
    RunFrames(20);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

TEST(Mesh, RefusesBadTrianglesAndKeepsItsBoundsCurrent) {
    const Ref<Mesh> mesh = Mesh::Cube().Clone();
    EXPECT_THROW(mesh->SetGeometry(mesh->GetVertices(), std::vector<uint32_t>{0, 1, 24}), Error);
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(1));
    // The top stays at 0.5, so the height becomes 0.5 + 2.5 = 3.
    mesh->EditVertices()[0].position.y = -2.5f;
    EXPECT_EQ(mesh->GetBounds().Size(), Vector3(1, 3, 1));
}

TEST(Mesh, BuiltInShapeComesBackAfterItIsDestroyed) {
    Mesh::Quad().DestroyNow();
    EXPECT_EQ(Mesh::Quad().GetVertexCount(), 4);
}

}  // namespace
}  // namespace veltrane::test
