/*
 * Checks fonts by the pixels they leave in the atlas texture: a glyph is requested, its texture
 * coordinates are turned back into a pixel rectangle, and the coverage found there is compared by
 * size, sum or content. The last test drives an atlas directly, with bitmaps sized to fill it
 * after four.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "base/files.h"
#include "engine/content/font/typeface.h"
#include "support/canvas/canvas_scene.h"
#include "support/frames.h"

namespace veltrane::test {
namespace {

// The coverage of a glyph, read back from where its texture coordinates point.
std::vector<uint8_t> InkOf(Font& font, char32_t character, const GlyphForm& form) {
    // The glyph comes first because requesting it can change the atlas, and with it the texture
    // size used below.
    const Rect uv = font.GetGlyph(character, form).uv;
    const auto& texture = static_cast<Texture2D&>(font.GetTexture());
    // Rounding recovers whole pixels from coordinates that the division by the texture size may
    // have left slightly off.
    const glm::ivec2 min = glm::round(uv.Min() * texture.GetSize()),
                     max = glm::round(uv.Max() * texture.GetSize());
    std::vector<uint8_t> ink;
    for (int y = min.y; y < max.y; ++y) {
        for (int x = min.x; x < max.x; ++x) ink.push_back(texture.GetData()[y * texture.GetWidth() + x]);
    }
    return ink;
}

int WeightOf(const std::vector<uint8_t>& ink) { return std::accumulate(ink.begin(), ink.end(), 0); }

TEST(Font, RefusesWhatIsNotAFont) {
    for (const std::string& file :
         {std::string(), std::string("not a font"), ReadFile(fontPath).substr(0, 300)})
        EXPECT_THROW(Make<Font>(file), Error);
}

TEST(Font, RasterisesAtTheScaleAndMeasuresInUnits) {
    Font& font = UseTestFont();
    EXPECT_TRUE(font.HasCharacter(U'中'));
    EXPECT_FALSE(font.HasCharacter(0xD83D));

    // Scale 2 must leave advance and box in the same units while doubling the pixels each way.
    // That makes about four times the ink area, and the factor 3 leaves room for rounding and
    // padding.
    const GlyphForm plain{20}, doubled{20, FontStyle::Normal, 2};
    EXPECT_EQ(font.GetAdvance(U'中', plain), 20);
    EXPECT_EQ(font.GetAdvance(U'中', doubled), 20);
    EXPECT_NEAR(font.GetGlyph(U'中', doubled).box.height, font.GetGlyph(U'中', plain).box.height, 2);
    EXPECT_GT(InkOf(font, U'中', doubled).size(), 3 * InkOf(font, U'中', plain).size());
}

TEST(Font, SynthesisesBoldAndItalic) {
    Font& font = UseTestFont();
    const GlyphForm plain{40}, bold{40, FontStyle::Bold}, italic{40, FontStyle::Italic};
    EXPECT_GT(WeightOf(InkOf(font, U'l', bold)), 1.2 * WeightOf(InkOf(font, U'l', plain)));
    EXPECT_GT(font.GetAdvance(U'l', bold), font.GetAdvance(U'l', plain));
    EXPECT_GT(font.GetGlyph(U'l', italic).box.width, font.GetGlyph(U'l', plain).box.width + 3);
}

TEST(Font, GlyphsSurviveTheGrowthOfTheAtlas) {
    Font& font = UseTestFont();
    const auto before = InkOf(font, U'A', {30});
    // Without this, two blank glyphs would pass the comparison at the end.
    ASSERT_GT(WeightOf(before), 0);
    const uint32_t revision = font.GetAtlasRevision();
    for (char32_t character = U'一'; character < U'一' + 500; ++character) font.GetGlyph(character, {30});

    EXPECT_NE(font.GetAtlasRevision(), revision);
    EXPECT_EQ(InkOf(font, U'A', {30}), before);
}

TEST(GlyphAtlas, StartsAfreshWhenFullButOnlyOnceAFrame) {
    const std::vector<uint8_t> coverage(30 * 30, 255);
    const GlyphBitmap quarter{0, 30, 30, 30, 30, coverage};
    GlyphAtlas atlas(64);
    // Two glyphs of 30 pixels fit side by side in 64, so four fill the atlas. Key 4 finds no room
    // and clears it, which drops 0 to 3, and 4 to 7 fill it again. Key 8 would need a second
    // clearing in the same frame and is refused.
    for (uint64_t key = 0; key < 8; ++key) EXPECT_TRUE(atlas.Add(key, quarter));
    EXPECT_FALSE(atlas.Find(3));
    EXPECT_TRUE(atlas.Find(4));
    EXPECT_FALSE(atlas.Add(8, quarter));

    RunFrames();
    EXPECT_TRUE(atlas.Add(8, quarter));
    EXPECT_EQ(atlas.GetTexture().GetWidth(), 64);
}

}  // namespace
}  // namespace veltrane::test
