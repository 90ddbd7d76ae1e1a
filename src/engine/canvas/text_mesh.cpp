#include "engine/canvas/text_mesh.h"

#include "base/text.h"
#include "engine/canvas/canvas.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void TextMesh::Describe(Class<TextMesh>& type) {
    type.Base<TextGraphic>();
    type.Method<&TextMesh::FindIntersectingLink>("FindIntersectingLink", {"screenPoint", "camera"});
    type.Method<&TextMesh::GetLinkId>("GetLinkId", {"linkIndex"});
}

int32_t TextMesh::FindIntersectingLink(Vector2 screenPoint, const Camera* camera) {
    const auto point = camera ? ScreenPointToLocalPoint(GetTransform(), screenPoint, camera)
                              : ScreenPointToLocalPoint(GetTransform(), screenPoint);
    const auto link = point ? GetLayout().FindLinkAt(*point) : std::nullopt;
    return link ? static_cast<int32_t>(*link) : -1;
}

std::string TextMesh::GetLinkId(int32_t index) {
    const auto& links = GetLayout().GetLinks();
    return index >= 0 && index < std::ssize(links) ? ToUtf8(links[index]) : "";
}

}  // namespace veltrane::inline Engine
