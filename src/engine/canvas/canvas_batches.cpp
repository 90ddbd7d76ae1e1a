#include "engine/canvas/canvas_batches.h"

namespace veltrane::inline Engine {
namespace {

// How many batches a piece may sink below to join one of its kind.
constexpr size_t maxLookBack = 16;

}  // namespace

void CanvasBatches::Add(const Piece& piece) {
    const size_t index = addedCount++;
    if (index < pieces.size() && pieces[index] == piece) return;
    changed = true;
    if (index < pieces.size()) {
        pieces[index] = piece;
    } else {
        pieces.push_back(piece);
    }
}

void CanvasBatches::Finish() {
    const size_t count = std::exchange(addedCount, 0);
    if (!std::exchange(changed, false) && count == pieces.size()) return;
    pieces.resize(count);

    batchCount = 0;
    for (const Piece& piece : pieces) BatchFor(piece).pieces.push_back(&piece);
    for (Batch& batch : std::span(batches).first(batchCount)) Merge(batch);
    for (Batch& spare : std::span(batches).subspan(batchCount)) {
        spare.material = nullptr;
        spare.texture = nullptr;
    }
}

void CanvasBatches::Draw(DrawList& list, const Matrix4& canvasToWorld) const {
    for (const Batch& batch : std::span(batches).first(batchCount)) {
        list.Draw(*batch.mesh, {.material = batch.material.Get(),
                                .model = canvasToWorld,
                                .texture = batch.texture.Get(),
                                .clip = batch.surface.clip});
    }
}

// A piece may be drawn earlier than its turn when it overlaps nothing in between. So a list of items with
// a picture and a label each takes two draws, not two for each item.
CanvasBatches::Batch& CanvasBatches::BatchFor(const Piece& piece) {
    for (size_t back = 1; back <= std::min(batchCount, maxLookBack); ++back) {
        Batch& batch = batches[batchCount - back];
        if (batch.surface == piece.surface) {
            batch.box = Rect::FromCorners(glm::min(batch.box.Min(), piece.box.Min()),
                                          glm::max(batch.box.Max(), piece.box.Max()));
            return batch;
        }
        if (batch.box.Overlaps(piece.box)) break;
    }

    if (batchCount == batches.size()) batches.emplace_back();
    Batch& batch = batches[batchCount++];
    batch.surface = piece.surface;
    batch.material = piece.surface.material;
    batch.texture = piece.surface.texture;
    batch.box = piece.box;
    batch.pieces.clear();
    return batch;
}

// A batch that comes out as it was keeps its mesh, which so stays on the graphics card.
void CanvasBatches::Merge(Batch& batch) {
    merged.Clear();
    for (const Piece* piece : batch.pieces) {
        const auto first = static_cast<uint32_t>(merged.vertices.size());
        const bool tinted = piece->tint != Color::White();
        for (const Vertex& vertex : piece->mesh->vertices) {
            merged.AddVertex({piece->toCanvas * Vector4(vertex.position, 1),
                              tinted ? Color32::From(vertex.color.ToColor() * piece->tint) : vertex.color,
                              vertex.uv});
        }
        for (const uint32_t index : piece->mesh->indices) merged.indices.push_back(first + index);
    }
    if (!std::ranges::equal(merged.vertices, batch.mesh->GetVertices()) ||
        !std::ranges::equal(merged.indices, batch.mesh->GetIndices())) {
        batch.mesh->SetGeometry(merged.vertices, merged.indices);
    }
}

}  // namespace veltrane::inline Engine
