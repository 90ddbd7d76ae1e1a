#include "devtools/authoring/debug_ui_line.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/world/draw_list.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

constexpr Color32 yellow{255, 255, 0, 255};

// Two pixels wide.
void AddLine(MeshBuilder& mesh, Vector2 from, Vector2 to) {
    if (from == to) return;
    const Vector2 along = glm::normalize(to - from);
    const Vector2 aside(-along.y, along.x);
    const auto at = [](Vector2 point) { return Vertex{.position = Vector3(point, 0), .color = yellow}; };
    mesh.AddQuad({at(from + aside), at(to + aside), at(to - aside), at(from - aside)});
}

void AddOutline(MeshBuilder& mesh, const RectTransform& area) {
    const Vector2 min = area.GetRect().Min(), max = area.GetRect().Max();
    Vector2 from = LocalPointToScreenPoint(area, min);
    for (const Vector2& corner : {Vector2(min.x, max.y), max, Vector2(max.x, min.y), min}) {
        const Vector2 to = LocalPointToScreenPoint(area, corner);
        AddLine(mesh, std::exchange(from, to), to);
    }
}

}  // namespace

void DebugUILine::Describe(Class<DebugUILine>& type) { type.Base<Component>(); }

void DebugUILine::DrawGizmos() const {
    std::vector<Graphic*> graphics;
    for (const auto& root : GameObject::GetRoots()) root->GetComponentsInChildren(graphics);

    MeshBuilder mesh;
    for (const Graphic* graphic : graphics) {
        if (graphic->IsActiveAndEnabled() && graphic->IsRaycastTarget())
            AddOutline(mesh, RectTransform::Require(*graphic));
    }
    DrawList& list = DrawList::Current();
    list.BeginOverlayPass();
    list.Draw(mesh.vertices, mesh.indices, {.material = &Material::DefaultUi()});
}

}  // namespace veltrane
