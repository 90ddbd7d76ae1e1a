#pragma once

#include "engine/content/graphics/texture.h"

namespace veltrane::inline Engine {

// Every format is drawn with 8 bits a channel and without colour-space conversion.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    RGB565 = 4,
    Default = 7,
    DefaultHDR = 9
};
void Describe(Enum<RenderTextureFormat>& type);

enum class RenderTextureReadWrite { Default, Linear, sRGB };
void Describe(Enum<RenderTextureReadWrite>& type);

// A texture that cameras and copies draw into. Its pixels exist only in the drawing back end.
class RenderTexture final : public Texture {
public:
    static void Describe(Class<RenderTexture>& type);

    // From a pool, with undefined content. Throws for a size that no texture can have.
    static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::Default,
                                           RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                           int32_t antiAliasing = 1);
    // The pool destroys what nobody takes again within a few frames. Ignores null, a texture that is not
    // from the pool, and one that is already back.
    static void ReleaseTemporary(RenderTexture* texture);

    RenderTexture(int32_t width, int32_t height, int32_t depthBits = 0);

    int32_t GetDepth() const { return depthBits; }
    RenderTextureFormat GetFormat() const { return format; }
    RenderTextureReadWrite GetReadWrite() const { return readWrite; }
    // Samples per pixel.
    int32_t GetAntiAliasing() const { return antiAliasing; }

private:
    int32_t depthBits;
    RenderTextureFormat format = RenderTextureFormat::Default;
    RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default;
    int32_t antiAliasing = 1;
    bool lent = false;
};

}  // namespace veltrane::inline Engine
