/*
 * Registers the scroll bar's size for layouts and scripts, on top of what TrackWidget registers
 * for its handle, direction and value.
 */
#include "engine/canvas/widgets/scrollbar.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Scrollbar::Describe(Class<Scrollbar>& type) {
    type.Base<TrackWidget>();
    type.Property<&Scrollbar::GetSize, &Scrollbar::SetSize>("size", Authored | Scripted);
}

}  // namespace veltrane::inline Engine
