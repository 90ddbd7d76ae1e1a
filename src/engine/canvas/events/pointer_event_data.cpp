/*
 * Registers the two event classes and their fields with the reflection system, and turns the
 * pointer's screen position into a point in a rectangle's own space. The fields are bound
 * directly, with no setter between, so a value written through reflection lands in the same object
 * that later handlers read.
 */
#include "engine/canvas/events/pointer_event_data.h"

#include "engine/canvas/canvas.h"
#include "engine/world/camera.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {

void BaseEventData::Describe(Class<BaseEventData>& type) { type.Constructor<>(); }

void PointerEventData::Describe(Class<PointerEventData>& type) {
    using T = PointerEventData;
    type.Base<BaseEventData>();
    type.Constructor<>();
    type.Field<&T::pointerId>("pointerId");
    type.Field<&T::button>("button");
    type.Field<&T::position>("position");
    type.Field<&T::pressPosition>("pressPosition");
    type.Field<&T::delta>("delta");
    type.Field<&T::scrollDelta>("scrollDelta");
    type.Field<&T::clickCount>("clickCount");
    type.Field<&T::eligibleForClick>("eligibleForClick");
    type.Field<&T::dragging>("dragging");
    type.Field<&T::useDragThreshold>("useDragThreshold");
    type.Field<&T::pointerEnter>("pointerEnter");
    type.Field<&T::rawPointerPress>("rawPointerPress");
    type.Field<&T::pointerPress>("pointerPress");
    type.Field<&T::pointerDrag>("pointerDrag");
    type.Field<&T::enterEventCamera>("enterEventCamera");
    type.Field<&T::pressEventCamera>("pressEventCamera");
}

std::optional<Vector2> PointerEventData::GetPositionIn(const RectTransform& space) const {
    // Reads the present position, not pressPosition, so during a drag the answer follows the
    // pointer.
    return ScreenPointToLocalPoint(space, position);
}

}  // namespace veltrane::inline Engine
