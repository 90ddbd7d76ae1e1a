#pragma once

#include <span>
#include <vector>

#include "engine/content/graphics/picture.h"
#include "engine/scene/engine_object.h"

namespace veltrane::inline Engine {

enum class FilterMode { Point, Bilinear };
void Describe(Enum<FilterMode>& type);

enum class TextureWrapMode { Repeat, Clamp };
void Describe(Enum<TextureWrapMode>& type);

// A picture that shaders can sample. The coordinate (0, 0) is its lower left corner.
class Texture : public EngineObject {
public:
    static void Describe(Class<Texture>& type);

    int32_t GetWidth() const { return width; }
    int32_t GetHeight() const { return height; }
    Vector2 GetSize() const { return {width, height}; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

protected:
    Texture() = default;
    // Throws unless both are between 1 and Picture::maxSide.
    void SetSize(int32_t newWidth, int32_t newHeight);

private:
    int32_t width = 0;
    int32_t height = 0;
};

// Alpha8 keeps one byte a pixel and is sampled as white with that alpha.
enum class TextureFormat { Alpha8, RGBA32 };
void Describe(Enum<TextureFormat>& type);

// A texture whose pixels are kept in memory. Changes show in the next frame that is drawn.
class Texture2D final : public Texture {
public:
    static void Describe(Class<Texture2D>& type);

    struct Rows {
        int32_t first = 0, count = 0;
    };

    static Texture2D& White();

    // Fully transparent.
    Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32);
    explicit Texture2D(const Picture& picture) { SetPicture(picture); }

    TextureFormat GetFormat() const { return format; }
    size_t GetBytesPerPixel() const { return format == TextureFormat::Alpha8 ? 1 : sizeof(Color32); }

    // Takes the size of the picture too.
    void SetPicture(const Picture& picture);
    // From a PNG or JPEG file. False, with nothing changed, when it cannot be decoded.
    bool LoadImage(std::string_view file);
    // What fits stays where it is, counted from the lower left corner; new pixels are transparent.
    void Resize(int32_t newWidth, int32_t newHeight);
    // The stored bytes of these rows, the bottom one first, to be written at once. Throws outside the
    // texture.
    std::span<uint8_t> EditRows(Rows rows);
    // Coordinates outside are ignored when writing and clamped when reading.
    void SetPixel(int32_t x, int32_t y, Color color);
    Color GetPixel(int32_t x, int32_t y) const;
    Picture ToPicture() const;

    // Whether scripts may read and write the pixels.
    bool IsReadable() const { return readable; }
    void MakeUnreadable() { readable = false; }

    // For whoever keeps a copy. The revision grows with every change, from 1. No data once destroyed.
    std::span<const uint8_t> GetData() const { return data; }
    uint64_t GetRevision() const { return revision; }
    Rows GetRowsChangedSince(uint64_t knownRevision) const;

private:
    void Allocate(int32_t newWidth, int32_t newHeight, TextureFormat newFormat);
    size_t GetStride() const { return GetWidth() * GetBytesPerPixel(); }
    Color32 Read(size_t index) const;
    void TearDown() override;

    TextureFormat format = TextureFormat::RGBA32;
    std::vector<uint8_t> data;
    std::vector<uint64_t> rowRevisions;
    uint64_t revision = 0;
    bool readable = true;
};

}  // namespace veltrane::inline Engine
