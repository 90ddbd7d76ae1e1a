/*
 * Fills the labels of one tab, adding labels as needed, and puts off the layout and the scroll by
 * named delayed calls on the panel object.
 */
#include "devtools/console/one_output_panel.h"

#include "core/invoker.h"
#include "engine/canvas/image.h"
#include "engine/canvas/widgets/scroll_view.h"

namespace veltrane {
namespace {

constexpr float layoutDelay = 0.1f;
// Longer than the layout delay, so that the scroll finds the new height.
constexpr float scrollDelay = 1;

}  // namespace

void OneOutputPanel::SetCanDrag(bool on) const {
    if (Image* image = panel->GetComponentInParent<Image>()) image->SetRaycastTarget(on);
}

void OneOutputPanel::SetContent(size_t index, std::string text, bool scrollToBottom) {
    if (index == texts.size()) {
        // Cloning the last label under the same parent carries its style over to the new one.
        const GameObject& last = texts.back()->GetGameObject();
        GameObject& copy = GameObject::Instantiate(last, &last.GetParent()->GetTransform());
        copy.SetName("text");
        texts.emplace_back(copy.GetComponent<TextGraphic>());
    }
    texts.at(index)->SetText(std::move(text));

    // Both delayed calls capture copies of handles, not "this", since the owner's vector may move
    // or drop this object before they run.
    Invoker::BeginInvoke(*panel, "setcontent", layoutDelay,
                         [panel = panel] { MarkLayoutDirty(panel->GetTransform()); });
    // A scroll still pending is cancelled even when this call wants none.
    Invoker::EndInvoke(*panel, "scrollbottom");
    if (scrollToBottom)
        Invoker::BeginInvoke(*panel, "scrollbottom", scrollDelay, [self = *this] { self.ScrollBottom(); });
}

void OneOutputPanel::ScrollBottom() const {
    if (ScrollView* view = panel->GetComponentInParent<ScrollView>()) view->SetVerticalNormalizedPosition(0);
}

}  // namespace veltrane
