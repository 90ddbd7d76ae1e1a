/*
 * Registers the scroll rect for layouts and scripts: the shared settings under their unchanged
 * names, then its own movement type and event.
 */
#include "engine/canvas/widgets/scroll_rect.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void ScrollRect::Describe(Class<ScrollRect>& type) {
    type.Base<ScrollView>();
    DescribeSettings(type, Authored, [](std::string_view name) { return std::string(name); });
    type.Field<&ScrollRect::movementType>("movementType", Authored | Scripted);
    type.Field<&ScrollRect::onValueChanged>("onValueChanged");
}

}  // namespace veltrane::inline Engine
