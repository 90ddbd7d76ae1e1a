/*
 * Flattens the objects under a canvas into nodes, parents first, and lists the graphics among them
 * in drawing order. Relist rebuilds both lists only when the structure has changed, and
 * UpdateNodes then brings placement, group effects and clips up to date in one forward pass.
 * Drawing walks the graphics forwards and hands them to the batches, while pointer search walks
 * them backwards. Both refresh the nodes themselves, so they can be called in either order.
 */
#include "engine/canvas/canvas_tree.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_batches.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_mask.h"

namespace veltrane::inline Engine {
namespace {

template <class T>
T* EnabledOn(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

Matrix4 LocalToParent(const Transform& transform) {
    // Scale applies first, then rotation. The position is written straight into the last column,
    // so neither of them affects it.
    Matrix4 matrix = glm::scale(glm::mat4_cast(transform.GetLocalRotation()), transform.GetLocalScale());
    matrix[3] = Vector4(transform.GetLocalPosition(), 1);
    return matrix;
}

Rect BoxAround(const Bounds& bounds, const Matrix4& matrix) {
    // The box is aligned to the axes of the canvas, so for a rotated graphic it is larger than the
    // graphic itself.
    const Bounds placed = bounds.Transformed(matrix);
    return Rect::FromCorners(placed.Min(), placed.Max());
}

std::optional<Rect> Narrowed(const std::optional<Rect>& clip, const std::optional<Rect>& other) {
    // No clip means no limit, so a missing one yields the other, and two missing ones yield none.
    return clip && other ? clip->Intersection(*other) : clip ? clip : other;
}

}  // namespace

bool CanvasTree::RebuildMeshes() {
    Relist();
    bool rebuilt = false;
    // The |= does not short-circuit, so every graphic is rebuilt even after the first one reports
    // a change.
    for (const Element& element : elements) rebuilt |= element.graphic->RebuildIfNeeded();
    return rebuilt;
}

void CanvasTree::Submit(CanvasBatches& batches) {
    UpdateNodes();
    const Rect area = canvas.GetRootCanvas().GetRectTransform().GetRect();
    const float scale = canvas.GetScaleFactor();
    // Through a camera, what lies beside the canvas but behind it may still be seen.
    const bool isOverlay = !canvas.GetEventCamera();

    for (const auto& [graphic, nodeIndex] : elements) {
        const Node& node = nodes[nodeIndex];
        const CanvasRenderer& renderer = graphic->GetCanvasRenderer();
        Color tint = renderer.GetTint();
        tint.a *= renderer.GetAlpha() * node.effect.alpha;
        // Checked after group and renderer alpha are multiplied in, so a group faded to 0 costs no
        // draws.
        if (graphic->mesh.indices.empty() || tint.a <= 0) continue;

        // The masks count only for graphics that accept them; the renderer's own clip holds for
        // every graphic.
        const auto clip =
            Narrowed(graphic->IsClippedByMasks() ? node.clip : std::nullopt, renderer.GetClipRect());
        const Rect box = BoxAround(graphic->meshBounds, node.toCanvas);
        if ((clip && !clip->Overlaps(box)) || (isOverlay && !area.Overlaps(box))) continue;

        Matrix4 toCanvas = node.toCanvas;
        if (graphic->IsPixelAligned()) {
            // The bias keeps an origin that sits between two pixels from flickering between them.
            const Vector2 pixel = glm::floor((Vector2(toCanvas[3]) - area.Min()) * scale + 0.51f);
            // With area.Min() at 0 and a scale of 2, an origin at 10.3 lies at pixel 20.6. Adding
            // 0.51 and rounding down gives 21, so it is drawn at 10.5.
            toCanvas[3] = {area.Min() + pixel / scale, toCanvas[3].z, 1};
        }
        batches.Add({&graphic->mesh,
                     graphic->meshRevision,
                     toCanvas,
                     box,
                     tint,
                     {&graphic->GetMaterial(), graphic->GetMainTexture(), clip}});
    }
    // Meshes are handed over by pointer and read here, so the graphics must stay alive and
    // unchanged since the loop. It also runs when nothing was added.
    batches.Finish();
}

void CanvasTree::FindGraphicsAt(Vector2 screenPoint, std::vector<Graphic*>& found) {
    UpdateNodes();
    if (elements.empty()) return;
    const Camera* camera = canvas.GetEventCamera();
    // The first node is the root canvas, in whose space the clips are kept, so this one point
    // serves all the mask tests below.
    const auto onCanvas = ScreenPointToLocalPoint(*nodes.front().transform, screenPoint, camera);
    if (!onCanvas) return;

    // Backwards through the drawing order, so that the topmost graphic is found first.
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        Graphic& graphic = *element->graphic;
        const Node& node = nodes[element->node];
        if (!graphic.IsRaycastTarget() || !node.effect.blocksRaycasts) continue;
        if (node.clip && graphic.IsClippedByMasks() && !node.clip->Contains(*onCanvas)) continue;
        // The rectangle is in the graphic's own space, which may be turned or scaled against the
        // canvas, so the point is converted once more for each graphic.
        const auto local = ScreenPointToLocalPoint(*node.transform, screenPoint, camera);
        if (local && graphic.GetRectTransform().GetRect().Contains(*local)) found.push_back(&graphic);
    }
}

void CanvasTree::Relist() {
    // Replacing a transform goes unnoticed by the hierarchy, but not by a handle.
    const bool sameTransforms =
        std::ranges::all_of(plainTransforms, [](const auto& plain) { return bool(plain); });
    const uint64_t revision = CanvasPart::GetStructureRevision();
    // Before the first listing listedRevision is empty and equals no revision, so the lists are
    // always built once.
    if (std::exchange(listedRevision, revision) == revision && sameTransforms) return;
    nodes.clear();
    elements.clear();
    plainTransforms.clear();

    const GameObject& object = canvas.GetGameObject();
    if (canvas.IsRootCanvas()) {
        // The first node names itself as parent; UpdateNodes treats it apart and never reads that
        // index.
        ListTree(object, 0);
    } else if (canvas.IsOverrideSorting() && ListAncestors(*object.GetParent())) {
        // The last ancestor added is the direct parent of the object. A nested canvas without its
        // own sorting reaches neither branch and keeps empty lists.
        ListTree(object, nodes.size() - 1);
    }
}

// From the root canvas down to the object, for their placement and their groups. False when one hides it.
bool CanvasTree::ListAncestors(const GameObject& object) {
    const Canvas* own = object.GetComponent<Canvas>();
    if (own && !own->IsEnabled()) return false;
    // The whole way up is checked before the first node is added, so a failure leaves the node
    // list empty.
    if (!(own && own->IsRootCanvas()) && !ListAncestors(*object.GetParent())) return false;
    AddNode(object, nodes.empty() ? 0 : nodes.size() - 1);
    return true;
}

void CanvasTree::ListTree(const GameObject& object, size_t parent) {
    const Canvas* nested = object.GetComponent<Canvas>();
    // A nested canvas with its own sorting lists its objects in its own tree; listing them here
    // too would draw them twice.
    if (nested && nested != &canvas && (!nested->IsEnabled() || nested->IsOverrideSorting())) return;

    // Children keep the index because adding nodes may move the vector's storage. For the same
    // reason the reference from AddNode is used at once and not held.
    const size_t node = nodes.size();
    AddNode(object, parent).isMask = EnabledOn<RectMask>(object) != nullptr;
    // Added before the children are visited, so that children are drawn over their parent.
    if (Graphic* graphic = EnabledOn<Graphic>(object)) elements.push_back({graphic, node});
    for (const auto& child : object.GetChildren()) {
        if (child->IsActiveInHierarchy()) ListTree(*child, node);
    }
}

CanvasTree::Node& CanvasTree::AddNode(const GameObject& object, size_t parent) {
    // Watched through handles, so that Relist notices when such a transform is replaced and the
    // pointer stored below goes stale.
    if (!RectTransform::Of(object)) plainTransforms.emplace_back(object.GetTransform());
    return nodes.emplace_back(Node{&object.GetTransform(), parent, EnabledOn<CanvasGroup>(object)});
}

// Places come from the local ones, so that they stay exactly the same while the root follows a camera.
void CanvasTree::UpdateNodes() {
    Relist();
    if (nodes.empty()) return;
    // Stands in as the parent of the first node: no clip, and the combined effect of any groups
    // above the root canvas.
    const Node outside{nullptr,
                       0,
                       nullptr,
                       false,
                       0,
                       {},
                       CanvasGroup::GetEffectOn(nodes.front().transform->GetGameObject().GetParent())};
    for (Node& node : nodes) {
        const bool isRoot = &node == &nodes.front();
        const Node& parent = isRoot ? outside : nodes[node.parent];
        const uint32_t revision = node.transform->GetWorldRevision();
        // Parents come earlier in the list, so parent.toCanvas is already current. This relies on
        // the world revision changing when an ancestor moves too. The root keeps its initial
        // matrix, as all places are relative to it.
        if (!isRoot && std::exchange(node.worldRevision, revision) != revision)
            node.toCanvas = parent.toCanvas * LocalToParent(*node.transform);

        // Worked out on every pass, because the fields of a group can be set without any revision
        // changing.
        node.effect = node.group ? node.group->Within(parent.effect) : parent.effect;
        // A mask clips what is below it but not its own object, hence two values: clip comes from
        // above, and clipBelow is narrowed further for the children.
        node.clip = node.clipBelow = parent.clipBelow;
        if (node.isMask) {
            const Rect& rect = static_cast<const RectTransform*>(node.transform)->GetRect();
            // Bounds take a centre and half the size, so 100x40 becomes 50x20. A negative size
            // counts as zero, which leaves nothing visible below the mask.
            const Bounds bounds{{rect.Center(), 0}, {glm::max(rect.Size(), 0.0f) / 2.0f, 0}};
            node.clipBelow = Narrowed(node.clip, BoxAround(bounds, node.toCanvas));
        }
    }
}

}  // namespace veltrane::inline Engine
