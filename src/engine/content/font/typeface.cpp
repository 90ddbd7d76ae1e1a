/*
 * Opens a font held in memory with FreeType and turns its glyphs into coverage bitmaps. Metrics
 * come back as fractions of an em, so callers multiply them by the size they draw at. Rasterising
 * loads, thickens, slants, checks and renders in the one glyph slot of the face, so each call
 * overwrites the last one's result and two threads must not share a typeface.
 */
#include "engine/content/font/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include <utility>

#include "base/error.h"
#include "base/maths.h"

namespace veltrane::inline Engine {
namespace {

// A shear of 12 degrees, in 16.16 fixed point.
constexpr FT_Matrix italicSlant{0x10000, 0x366A, 0, 0x10000};
// Only a damaged outline reaches this far from the pen.
constexpr float maxReachPerEm = 4;

// FreeType counts in 64ths of a pixel: 12.5 pixels become 800.
FT_Pos ToFixed(float pixels) { return RoundToInt(pixels * 64); }

// The control box also takes in control points off the curve, so it can be larger than the ink but
// not smaller.
bool IsWithin(const FT_Outline& outline, FT_Pos reach) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    return box.xMin >= -reach && box.yMin >= -reach && box.xMax <= reach && box.yMax <= reach;
}

}  // namespace

void Typeface::Close::operator()(FT_LibraryRec_* library) const { FT_Done_FreeType(library); }

// The face reads from `file` without copying it. Members are destroyed in reverse order, so the
// library, which closes the face, goes before the bytes do.
Typeface::Typeface(std::string content) : file(std::move(content)) {
    FT_Library opened = nullptr;
    if (FT_Init_FreeType(&opened)) throw Error("cannot start FreeType");
    library.reset(opened);
    const auto* bytes = reinterpret_cast<const FT_Byte*>(file.data());
    if (FT_New_Memory_Face(opened, bytes, static_cast<FT_Long>(file.size()), 0, &face) ||
        !FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        throw Error("not a scalable font");
    }
}

float Typeface::GetAscentPerEm() const { return static_cast<float>(face->ascender) / face->units_per_EM; }

float Typeface::GetLineHeightPerEm() const { return static_cast<float>(face->height) / face->units_per_EM; }

uint32_t Typeface::GetGlyphIndex(char32_t character) const { return FT_Get_Char_Index(face, character); }

// Unscaled advances are in font units: 1024 in a font of 2048 units per em gives 0.5.
float Typeface::GetAdvancePerEm(uint32_t glyphIndex) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, glyphIndex, FT_LOAD_NO_SCALE, &advance)) return 0;
    return static_cast<float>(advance) / face->units_per_EM;
}

GlyphBitmap Typeface::Rasterise(uint32_t glyphIndex, float pixelsPerEm, bool bold, bool italic) {
    // At 72 dots per inch a point is a pixel.
    if (std::exchange(currentPixelsPerEm, pixelsPerEm) != pixelsPerEm)
        FT_Set_Char_Size(face, 0, ToFixed(pixelsPerEm), 72, 72);
    // Light hinting sharpens horizontal strokes and leaves the widths alone.
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return {};
    FT_GlyphSlotRec& glyph = *face->glyph;
    if (glyph.format != FT_GLYPH_FORMAT_OUTLINE) return {};

    // Half as much upward, or dense ideographs fill in.
    const float weight = pixelsPerEm * boldPerEm;
    if (bold) FT_Outline_EmboldenXY(&glyph.outline, ToFixed(weight), ToFixed(weight / 2));
    if (italic) FT_Outline_Transform(&glyph.outline, &italicSlant);
    // Checked after both changes of shape and before rendering, which allocates the bitmap: at 20
    // pixels per em nothing may lie beyond 80 pixels.
    if (!IsWithin(glyph.outline, ToFixed(pixelsPerEm * maxReachPerEm))) return {};
    // A glyph without ink, such as a space, has a pitch of 0 and ends here as an empty bitmap.
    if (FT_Render_Glyph(&glyph, FT_RENDER_MODE_NORMAL) || glyph.bitmap.pitch <= 0) return {};

    const FT_Bitmap& bitmap = glyph.bitmap;
    return {glyph.bitmap_left,
            glyph.bitmap_top,
            static_cast<int32_t>(bitmap.width),
            static_cast<int32_t>(bitmap.rows),
            bitmap.pitch,
            {bitmap.buffer, static_cast<size_t>(bitmap.pitch) * bitmap.rows}};
}

}  // namespace veltrane::inline Engine
