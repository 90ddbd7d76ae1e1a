/*
 * Implements textures to draw into and the pool that lends them out. GetTemporary takes a matching
 * idle texture or makes one, and ReleaseTemporary puts it back with the number of the frame. From
 * its first use on, the pool also runs in the frame loop, where it destroys what has lain idle too
 * long. The `lent` flag tells which textures are out on loan.
 */
#include "engine/content/graphics/render_texture.h"

#include "base/never_destroyed.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

constexpr int32_t framesKept = 15;

// Its callbacks hold `this`, so the pool has to stay at one address for as long as the frame loop
// runs.
struct Pool {
    struct Entry {
        Ref<RenderTexture> texture;
        int32_t releaseFrame;
    };

    Pool() {
        FrameLoop::Add(Stage::Input, [this] { DropStale(); });
        FrameLoop::Add(Stage::Shutdown, [this] { idle.clear(); });
    }

    void DropStale() {
        for (const Entry& entry : idle) {
            // A texture released in frame 100 can still be taken in frame 115 and is destroyed in
            // frame 116.
            if (Time::GetFrameCount() - entry.releaseFrame > framesKept) entry.texture->DestroyNow();
        }
        // A Ref to a destroyed texture tests as false, so this also drops those that were
        // destroyed elsewhere while idle.
        std::erase_if(idle, [](const Entry& entry) { return !entry.texture; });
    }

    std::vector<Entry> idle;
};

// The form for scripts, which leaves format, colour space and samples at their defaults.
Ref<RenderTexture> GetPlainTemporary(int32_t width, int32_t height, int32_t depthBits) {
    return RenderTexture::GetTemporary(width, height, depthBits);
}

}  // namespace

void Describe(Enum<RenderTextureFormat>& type) {
    using enum RenderTextureFormat;
    // The numbers have gaps, so each name is given with its value.
    type.Value("ARGB32", ARGB32);
    type.Value("Depth", Depth);
    type.Value("ARGBHalf", ARGBHalf);
    type.Value("RGB565", RGB565);
    type.Value("Default", Default);
    type.Value("DefaultHDR", DefaultHDR);
}

void Describe(Enum<RenderTextureReadWrite>& type) { type.Names({"Default", "Linear", "sRGB"}); }

void RenderTexture::Describe(Class<RenderTexture>& type) {
    type.Base<Texture>();
    type.Constructor<int32_t, int32_t, int32_t>({"width", "height", "depthBits"});
    type.Property<&RenderTexture::GetDepth>("depth");
    type.Property<&RenderTexture::GetFormat>("format");
    type.Property<&RenderTexture::GetAntiAliasing>("antiAliasing");
    type.Method<&GetPlainTemporary>("GetTemporary", {"width", "height", "depthBits"});
    type.Method<&ReleaseTemporary>("ReleaseTemporary", {"texture"});
}

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits) : depthBits(depthBits) {
    SetSize(width, height);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBits,
                                               RenderTextureFormat format, RenderTextureReadWrite readWrite,
                                               int32_t antiAliasing) {
    // Makes 0 and 1 samples the same request, so that they match the same idle textures.
    antiAliasing = std::max(antiAliasing, 1);
    auto& idle = NeverDestroyed<Pool>().idle;
    // `readWrite` is not compared, since it is simply overwritten below. An entry whose texture
    // has been destroyed is passed over.
    const auto found = std::ranges::find_if(idle, [&](const Pool::Entry& entry) {
        const RenderTexture* idler = entry.texture.Get();
        return idler && idler->GetWidth() == width && idler->GetHeight() == height &&
               idler->depthBits == depthBits && idler->format == format &&
               idler->antiAliasing == antiAliasing;
    });

    Ref<RenderTexture> texture;
    if (found == idle.end()) {
        texture = Make<RenderTexture>(width, height, depthBits);
    } else {
        // Takes a reference before the entry goes, as the pool's may be the last one.
        texture = found->texture;
        idle.erase(found);
    }
    // The last borrower may have changed the filter and wrap modes, so a reused texture gets the
    // same settings as a new one.
    texture->format = format;
    texture->readWrite = readWrite;
    texture->antiAliasing = antiAliasing;
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->lent = true;
    return texture;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    // Tests and clears the flag in one step. Otherwise a second release would list the texture
    // twice, and two borrowers could get it at once.
    if (texture && std::exchange(texture->lent, false))
        NeverDestroyed<Pool>().idle.push_back({texture, Time::GetFrameCount()});
}

}  // namespace veltrane::inline Engine
