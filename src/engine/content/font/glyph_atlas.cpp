#include "engine/content/font/glyph_atlas.h"

#include <algorithm>

#include "engine/content/font/typeface.h"
#include "engine/scene/time.h"

namespace veltrane::inline Engine {
namespace {

constexpr int32_t firstSide = 256;
constexpr int32_t rim = 1;
// Shelves come in steps of this height, so that glyphs of nearly the same size share one.
constexpr int32_t shelfStep = 8;

Ref<Texture2D> MakeBlank(int32_t side) { return Make<Texture2D>(side, side, TextureFormat::Alpha8); }

}  // namespace

const GlyphAtlas::Entry* GlyphAtlas::Find(uint64_t key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second;
}

const GlyphAtlas::Entry* GlyphAtlas::Add(uint64_t key, const GlyphBitmap& bitmap) {
    if (bitmap.width == 0 || bitmap.height == 0) return &entries[key];

    const glm::ivec2 size = glm::ivec2(bitmap.width, bitmap.height) + 2 * rim;
    std::optional<glm::ivec2> corner;
    while (!(corner = Reserve(size))) {
        if (!MakeRoom()) return nullptr;
    }

    const size_t stride = texture->GetWidth();
    const std::span<uint8_t> rows = texture->EditRows({corner->y + rim, bitmap.height});
    for (int32_t row = 0; row < bitmap.height; ++row) {
        const auto source = bitmap.coverage.subspan((bitmap.height - 1 - row) * bitmap.pitch, bitmap.width);
        std::ranges::copy(source, rows.begin() + row * stride + corner->x + rim);
    }
    const glm::ivec2 fromPen = glm::ivec2(bitmap.left, bitmap.top - bitmap.height) - rim;
    return &(entries[key] = {Rect::FromCorners(fromPen, fromPen + size),
                             Rect::FromCorners(*corner, *corner + size)});
}

Texture2D& GlyphAtlas::GetTexture() {
    if (!texture) texture = MakeBlank(std::min(firstSide, maxSide));
    return *texture;
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size) {
    const int32_t side = GetTexture().GetWidth();
    const int32_t height = (size.y + shelfStep - 1) / shelfStep * shelfStep;
    auto shelf = std::ranges::find_if(shelves, [&](const Shelf& candidate) {
        return candidate.height == height && candidate.usedWidth + size.x <= side;
    });
    if (shelf == shelves.end()) {
        if (size.x > side || usedHeight + height > side) return std::nullopt;
        shelf = shelves.insert(shelf, {usedHeight, height, 0});
        usedHeight += height;
    }
    shelf->usedWidth += size.x;
    return glm::ivec2(shelf->usedWidth - size.x, shelf->y);
}

bool GlyphAtlas::MakeRoom() {
    const int32_t side = texture->GetWidth();
    if (side < maxSide) {
        const Ref<Texture2D> old = std::exchange(texture, MakeBlank(side * 2));
        const std::span<uint8_t> rows = texture->EditRows({0, side});
        for (int32_t row = 0; row < side; ++row)
            std::ranges::copy(old->GetData().subspan(row * side, side), rows.begin() + row * side * 2);
    } else {
        if (std::exchange(clearedInFrame, Time::GetFrameCount()) == Time::GetFrameCount()) return false;
        texture = MakeBlank(side);
        shelves.clear();
        usedHeight = 0;
        entries.clear();
    }
    ++revision;
    return true;
}

}  // namespace veltrane::inline Engine
