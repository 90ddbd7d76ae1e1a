/*
 * Looks up the link under the pointer and passes it to script callbacks. The base class handles
 * the pointer events and remembers the last link reported, while the two derived classes find the
 * link in their kind of text. Their lookups use `target` unchecked, so HasText has to be asked
 * first. Hovering is polled each frame, because the link can change while the pointer stays on the
 * object.
 */
#include "ui/text/text_links.h"

#include "engine/canvas/text_mesh.h"
#include "engine/world/camera.h"
#include "reflect/class.h"
#include "ui/text/ui_text.h"

namespace veltrane {

// This template can be defined here because both of its callers are in the same source file.
template <class T>
void LinkListener::DescribeShared(Class<T>& type) {
    type.template Base<Component>();
    type.template Method<&LinkListener::OnPointerEnter>("OnPointerEnter", {"eventData"});
    type.template Method<&LinkListener::OnPointerExit>("OnPointerExit", {"eventData"});
    type.template Field<&LinkListener::onUrlClick>("onUrlClick", {"linkValue"});
    type.template Field<&LinkListener::onUrlHover>("onUrlHover", {"linkValue"});
}

void LinkListener::OnPointerClick(PointerEventData& event) {
    // Uses FindLink, not FindHoveredLink, so a link that MeshTextLink leaves out of hovering can
    // still be clicked.
    const std::optional<std::string> link = HasText() ? FindLink(event.position) : std::nullopt;
    if (!link) return;
    if (onUrlClick) {
        onUrlClick(*link);
    } else {
        Logger::Info("click url=" + *link);
    }
}

void LinkListener::OnPointerEnter(PointerEventData& event) {
    // The event is kept so that OnFrame can read its position again.
    hoveringPointer = event;
    OnFrame();
}

void LinkListener::OnPointerExit(PointerEventData&) { Leave(); }

void LinkListener::OnFrame() {
    if (hoveringPointer && HasText()) ReportHover(FindHoveredLink(hoveringPointer->position));
}

void LinkListener::Leave() {
    hoveringPointer = nullptr;
    ReportHover(std::nullopt);
}

void LinkListener::ReportHover(std::optional<std::string> link) {
    // Stores the new link before the call, so a callback that leads back here finds the state up
    // to date. Going straight from one link to another makes one call, with the second link.
    if (std::exchange(lastHoverStr, link) != link) onUrlHover(std::move(link));
}

void UITextUrl::Describe(Class<UITextUrl>& type) { DescribeShared(type); }

void UITextUrl::OnCreate() { target = GetComponent<UIText>(); }

std::optional<std::string> UITextUrl::FindLink(Vector2 screenPoint) {
    return target->GetUrlAtPosition(screenPoint);
}

void MeshTextLink::Describe(Class<MeshTextLink>& type) {
    DescribeShared(type);
    type.Field<&MeshTextLink::defaultTargetCamera>("defaultTargetCamera");
    type.Field<&MeshTextLink::targetCamera>("targetCamera", Authored | Scripted);
}

void MeshTextLink::OnCreate() { target = GetComponent<TextMesh>(); }

std::optional<std::string> MeshTextLink::FindLink(Vector2 screenPoint) {
    const int32_t link =
        target->FindIntersectingLink(screenPoint, (targetCamera ? targetCamera : defaultTargetCamera).Get());
    if (link < 0) return std::nullopt;
    return target->GetLinkId(link);
}

std::optional<std::string> MeshTextLink::FindHoveredLink(Vector2 screenPoint) {
    std::optional<std::string> link = FindLink(screenPoint);
    if (link == "") link.reset();
    return link;
}

}  // namespace veltrane
