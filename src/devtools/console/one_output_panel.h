#pragma once

#include <string>
#include <vector>

#include "engine/canvas/text/text_graphic.h"

namespace veltrane {

// The text of one of the console's tabs: a column of labels inside a scroll view.
class OneOutputPanel {
public:
    OneOutputPanel(GameObject& panel, TextGraphic& firstText) : panel(panel), texts{firstText} {}

    void SetCanDrag(bool on) const;
    // `index` may be one past the last label. Calls in quick succession share one layout pass and one scroll.
    void SetContent(size_t index, std::string text, bool scrollToBottom);
    void ScrollBottom() const;

private:
    Handle<GameObject> panel;
    std::vector<Handle<TextGraphic>> texts;
};

}  // namespace veltrane
