#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "base/geometry.h"
#include "engine/content/graphics/texture.h"

namespace veltrane::inline Engine {

struct GlyphBitmap;

// Glyph bitmaps packed on shelves in one texture, which doubles as needed up to a limit and then starts
// afresh. Either takes a new texture, so draws that hold the old one stay right.
class GlyphAtlas {
public:
    struct Entry {
        Rect box;     // in pixels from the pen
        Rect texels;  // both with a transparent rim, for filtering
    };

    explicit GlyphAtlas(int32_t maxSide = 4096) : maxSide(maxSide) {}

    const Entry* Find(uint64_t key) const;
    // Null when there is no room. It starts afresh only once a frame, because the glyphs on the screen
    // would otherwise push each other out for ever.
    const Entry* Add(uint64_t key, const GlyphBitmap& bitmap);
    bool IsHalfFull() const { return usedHeight > maxSide / 2; }

    Texture2D& GetTexture();
    uint32_t GetRevision() const { return revision; }

private:
    struct Shelf {
        int32_t y, height, usedWidth;
    };

    std::optional<glm::ivec2> Reserve(glm::ivec2 size);
    bool MakeRoom();

    int32_t maxSide;
    Ref<Texture2D> texture;
    std::vector<Shelf> shelves;
    int32_t usedHeight = 0;
    std::unordered_map<uint64_t, Entry> entries;
    uint32_t revision = 0;
    std::optional<int32_t> clearedInFrame;
};

}  // namespace veltrane::inline Engine
