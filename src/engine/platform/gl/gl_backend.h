#pragma once

#include <unordered_map>

#include "engine/platform/gl/gl_mesh.h"
#include "engine/platform/gl/gl_program.h"
#include "engine/platform/gl/gl_texture.h"

namespace veltrane::inline Engine {

// Carries out draw lists with OpenGL ES 3. What it keeps on the graphics card for an asset goes with the
// first list drawn after the asset has gone. Its context must be current throughout.
class GlBackend {
public:
    // Onto the window.
    void Draw(const DrawList& list) { DrawOnto(0, list); }
    // Onto a stand-in for the screen, whose pixels are the result.
    Picture DrawToPicture(const DrawList& list);

    // How many textures, meshes and programs it holds.
    size_t CountResources() const;

private:
    template <class Asset, class Resource>
    class Cache {
    public:
        template <class... Args>
        Resource& For(Asset& asset, const Args&... args) {
            return entries.try_emplace(&asset, asset, args...).first->second.resource;
        }
        // Also keeps a new asset at an old one's address from being taken for it.
        void Sweep() {
            std::erase_if(entries, [](const auto& entry) { return !entry.second.asset; });
        }
        size_t GetSize() const { return entries.size(); }

    private:
        struct Entry {
            template <class... Args>
            explicit Entry(Asset& asset, const Args&... args) : asset(asset), resource(args...) {}

            Handle<Asset> asset;
            Resource resource;
        };

        std::unordered_map<const Asset*, Entry> entries;
    };

    void DrawOnto(GLuint screen, const DrawList& list);
    void RunPass(GLuint screen, const DrawList& list, const DrawPass& pass);
    void RunCall(const DrawList& list, const DrawPass& pass, const DrawCall& call);
    void BindTexture(Texture* texture);
    GlTarget& TargetOf(RenderTexture& texture) { return targets.For(texture, texture); }

    Cache<Texture2D, GlTexture> textures;
    Cache<RenderTexture, GlTarget> targets;
    Cache<Mesh, GlMesh> meshes;
    Cache<Shader, GlProgram> programs;
    GlMesh streamed;
};

}  // namespace veltrane::inline Engine
