/*
 * Keeps the pixels of a texture in one byte array, bottom row first, along with a revision number
 * for each row. Changes go through Allocate, which stamps all rows, or EditRows, which stamps the
 * rows it hands out. Whoever holds a copy remembers the revision it has seen and asks
 * GetRowsChangedSince for what to fetch again. TearDown drops the pixels but not the size, so the
 * methods that touch pixels must cope with an empty array.
 */
#include "engine/content/graphics/texture.h"

#include <fmt/format.h>

#include <cstring>

#include "base/bytes.h"
#include "engine/content/graphics/builtin_asset.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// The check sits in these wrappers for scripts, so C++ callers of GetPixel and SetPixel still
// reach the pixels of an unreadable texture.
Texture2D& Readable(Texture2D& texture) {
    if (!texture.IsReadable()) throw Error("the texture '" + texture.GetName() + "' is not readable");
    return texture;
}

Color ReadPixel(Texture2D& self, int32_t x, int32_t y) { return Readable(self).GetPixel(x, y); }
void WritePixel(Texture2D& self, int32_t x, int32_t y, Color color) { Readable(self).SetPixel(x, y, color); }
Bytes EncodeToPng(Texture2D& self) { return Bytes::Adopt(Readable(self).ToPicture().EncodePng()); }
bool LoadBytes(Texture2D& self, const Bytes& file) { return self.LoadImage(file.View()); }

}  // namespace

void Describe(Enum<FilterMode>& type) { type.Names({"Point", "Bilinear"}); }
void Describe(Enum<TextureWrapMode>& type) { type.Names({"Repeat", "Clamp"}); }
void Describe(Enum<TextureFormat>& type) { type.Names({"Alpha8", "RGBA32"}); }

void Texture::Describe(Class<Texture>& type) {
    type.Base<EngineObject>();
    type.Property<&Texture::GetWidth>("width");
    type.Property<&Texture::GetHeight>("height");
    type.Field<&Texture::filterMode>("filterMode");
    type.Field<&Texture::wrapMode>("wrapMode");
}

void Texture::SetSize(int32_t newWidth, int32_t newHeight) {
    // Checked before either side is assigned, so a refused size leaves the old one in place.
    if (std::min(newWidth, newHeight) < 1 || std::max(newWidth, newHeight) > Picture::maxSide)
        throw Error(fmt::format("a texture cannot be {} x {} pixels", newWidth, newHeight));
    width = newWidth;
    height = newHeight;
}

void Texture2D::Describe(Class<Texture2D>& type) {
    type.Base<Texture>();
    type.Constructor<int32_t, int32_t>({"width", "height"});
    type.Property<&White>("whiteTexture");
    type.Property<&Texture2D::GetFormat>("format");
    type.Property<&Texture2D::IsReadable>("isReadable");
    type.Extension<&ReadPixel>("GetPixel", {"x", "y"});
    type.Extension<&WritePixel>("SetPixel", {"x", "y", "color"});
    type.Extension<&LoadBytes>("LoadImage", {"data"});
    type.Extension<&EncodeToPng>("EncodeToPNG");
}

Texture2D& Texture2D::White() {
    return BuiltinAsset([] { return Make<Texture2D>(Picture{1, 1, {Color32::White()}}); });
}

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format) { Allocate(width, height, format); }

void Texture2D::Allocate(int32_t newWidth, int32_t newHeight, TextureFormat newFormat) {
    SetSize(newWidth, newHeight);
    format = newFormat;
    // resize zeroes just the bytes it adds. Callers that need a transparent result must start from
    // an empty array, as Resize does.
    data.resize(GetStride() * newHeight);
    rowRevisions.assign(newHeight, ++revision);
}

void Texture2D::SetPicture(const Picture& picture) {
    // Multiplied in 64 bits, as the product of two large sides can overflow 32. Coming before
    // Allocate, the test leaves the texture untouched when it fails.
    if (std::ssize(picture.pixels) != int64_t{picture.width} * picture.height)
        throw Error("the picture's pixels do not match its size");
    Allocate(picture.width, picture.height, TextureFormat::RGBA32);
    std::memcpy(data.data(), picture.pixels.data(), data.size());
}

bool Texture2D::LoadImage(std::string_view file) {
    try {
        SetPicture(Picture::Decode(file));
        return true;
    } catch (const Error&) {
        return false;
    }
}

void Texture2D::Resize(int32_t newWidth, int32_t newHeight) {
    // The stride follows from the width, so the old one must be taken before SetSize. From 4 x 2
    // to 2 x 3 pixels in RGBA32 the strides are 16 and 8: two rows keep their first 8 bytes, and
    // the third stays zero.
    const size_t oldStride = GetStride();
    const size_t keptRows = std::min<size_t>(rowRevisions.size(), newHeight);
    SetSize(newWidth, newHeight);  // throws before the pixels are given up
    const std::vector<uint8_t> old = std::exchange(data, {});
    Allocate(newWidth, newHeight, format);
    for (size_t row = 0; row < keptRows; ++row)
        std::memcpy(&data[row * GetStride()], &old[row * oldStride], std::min(oldStride, GetStride()));
}

std::span<uint8_t> Texture2D::EditRows(Rows rows) {
    // Subtracting `first` avoids the sum of two int32 values, which could overflow.
    if (rows.first < 0 || rows.count < 0 || rows.count > std::ssize(rowRevisions) - rows.first)
        throw Error("the rows lie outside the texture");
    // The rows are stamped before the caller writes them. Bytes written after a reader has caught
    // up with this revision would not be reported to it.
    std::fill_n(rowRevisions.begin() + rows.first, rows.count, ++revision);
    return std::span(data).subspan(rows.first * GetStride(), rows.count * GetStride());
}

void Texture2D::SetPixel(int32_t x, int32_t y, Color color) {
    // Leaving before EditRows keeps an ignored write from raising the revision.
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return;
    const Color32 pixel = Color32::From(color);
    const std::span<uint8_t> row = EditRows({y, 1});
    if (format == TextureFormat::Alpha8) {
        row[x] = pixel.a;
    } else {
        std::memcpy(&row[x * sizeof pixel], &pixel, sizeof pixel);
    }
}

Color32 Texture2D::Read(size_t index) const {
    // The size is at least 1 x 1 and outlives TearDown, so an empty array means a destroyed
    // texture, and the index would point at nothing.
    if (data.empty()) ThrowMissing(typeid(Texture2D));
    const uint8_t* pixel = &data[index * GetBytesPerPixel()];
    if (format == TextureFormat::Alpha8) return {255, 255, 255, *pixel};
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
    return Read(std::clamp(y, 0, GetHeight() - 1) * GetWidth() + std::clamp(x, 0, GetWidth() - 1)).ToColor();
}

Picture Texture2D::ToPicture() const {
    Picture picture{GetWidth(), GetHeight(), std::vector<Color32>(GetWidth() * GetHeight())};
    for (size_t index = 0; index < picture.pixels.size(); ++index) picture.pixels[index] = Read(index);
    return picture;
}

// Gives one range from the first changed row to the last, with unchanged rows in between included.
// Row revisions 1, 3, 1, 4, 1 and a known revision of 2 give first 1 and count 3.
Texture2D::Rows Texture2D::GetRowsChangedSince(uint64_t knownRevision) const {
    const auto changed = [=](uint64_t rowRevision) { return rowRevision > knownRevision; };
    const auto first = std::find_if(rowRevisions.begin(), rowRevisions.end(), changed);
    if (first == rowRevisions.end()) return {};
    // base() of a reverse iterator points one past the element found, which makes this an
    // exclusive end.
    const auto end = std::find_if(rowRevisions.rbegin(), rowRevisions.rend(), changed).base();
    return {static_cast<int32_t>(first - rowRevisions.begin()), static_cast<int32_t>(end - first)};
}

void Texture2D::TearDown() {
    // Assigning a new vector gives the memory back, whereas clear() would keep the capacity.
    data = std::vector<uint8_t>();
    rowRevisions.clear();
}

}  // namespace veltrane::inline Engine
