#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace veltrane::inline Engine {

// A glyph as coverage values, top row first.
struct GlyphBitmap {
    int32_t left = 0, top = 0;  // in pixels from the pen, y up
    int32_t width = 0, height = 0;
    int32_t pitch = 0;
    std::span<const uint8_t> coverage;
};

// The outlines of one font file. Each has a FreeType library of its own, so any thread may open one.
class Typeface {
public:
    // How much wider synthetic bold makes a glyph.
    static constexpr float boldPerEm = 1 / 28.0f;

    explicit Typeface(std::string file);

    float GetAscentPerEm() const;
    float GetLineHeightPerEm() const;
    // 0 for a character that the font lacks.
    uint32_t GetGlyphIndex(char32_t character) const;
    float GetAdvancePerEm(uint32_t glyphIndex) const;
    // Valid until the next call; empty for a damaged glyph.
    GlyphBitmap Rasterise(uint32_t glyphIndex, float pixelsPerEm, bool bold, bool italic);

private:
    struct Close {
        void operator()(FT_LibraryRec_* library) const;
    };

    std::string file;
    std::unique_ptr<FT_LibraryRec_, Close> library;
    FT_FaceRec_* face = nullptr;  // owned by the library
    float currentPixelsPerEm = 0;
};

}  // namespace veltrane::inline Engine
