#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/mesh_builder.h"
#include "engine/world/draw_list.h"

namespace veltrane::inline Engine {

// Merges the meshes of a canvas into few draws, and keeps those for as long as it is given the same pieces.
class CanvasBatches {
public:
    // What pieces must share to be drawn together.
    struct Surface {
        Material* material;
        Texture* texture;
        std::optional<Rect> clip;

        bool operator==(const Surface&) const = default;
    };

    struct Piece {
        const MeshBuilder* mesh;  // read only by Finish
        uint64_t meshRevision;
        Matrix4 toCanvas;
        Rect box;
        Color tint;
        Surface surface;

        bool operator==(const Piece&) const = default;
    };

    // Every frame, all the pieces from the bottom one up, and then Finish.
    void Add(const Piece& piece);
    void Finish();

    bool IsEmpty() const { return batchCount == 0; }
    void Draw(DrawList& list, const Matrix4& canvasToWorld) const;

private:
    struct Batch {
        Surface surface;
        // Keep what `surface` points to.
        Ref<Material> material;
        Ref<Texture> texture;
        Rect box;
        std::vector<const Piece*> pieces;
        Ref<Mesh> mesh = Make<Mesh>();
    };

    Batch& BatchFor(const Piece& piece);
    void Merge(Batch& batch);

    std::vector<Piece> pieces;
    size_t addedCount = 0;
    bool changed = false;
    std::vector<Batch> batches;  // those past the count wait to be used again
    size_t batchCount = 0;
    MeshBuilder merged;
};

}  // namespace veltrane::inline Engine
