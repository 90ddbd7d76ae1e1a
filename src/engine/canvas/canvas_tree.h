#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/canvas_group.h"

namespace veltrane::inline Engine {

class Canvas;
class CanvasBatches;
class Graphic;

// What one enabled canvas draws, flattened, so that a frame needs no search for components. It is empty
// for a canvas that another one draws. Places and clip rectangles are in the space of the root canvas.
class CanvasTree {
public:
    explicit CanvasTree(const Canvas& canvas) : canvas(canvas) {}

    // Tells whether any mesh needed it.
    bool RebuildMeshes();
    void Submit(CanvasBatches& batches);
    void FindGraphicsAt(Vector2 screenPoint, std::vector<Graphic*>& found);

private:
    // An object. The first is that of the root canvas, and parents come before their children.
    struct Node {
        const Transform* transform;
        size_t parent;
        const CanvasGroup* group = nullptr;
        bool isMask = false;

        uint32_t worldRevision = 0;
        Matrix4 toCanvas = {};
        CanvasGroup::Effect effect = {};
        std::optional<Rect> clip = {};  // by the masks above it
        std::optional<Rect> clipBelow = {};
    };

    struct Element {
        Graphic* graphic;
        size_t node;
    };

    // The pointers are good only after this.
    void Relist();
    bool ListAncestors(const GameObject& object);
    void ListTree(const GameObject& object, size_t parent);
    Node& AddNode(const GameObject& object, size_t parent);
    void UpdateNodes();

    const Canvas& canvas;
    std::optional<uint64_t> listedRevision;
    std::vector<Node> nodes;
    std::vector<Element> elements;  // in drawing order
    std::vector<Handle<Transform>> plainTransforms;
};

}  // namespace veltrane::inline Engine
