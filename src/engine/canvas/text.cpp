/*
 * Registers Text for reflection, with TextGraphic as its base.
 */
#include "engine/canvas/text.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void Text::Describe(Class<Text>& type) { type.Base<TextGraphic>(); }

}  // namespace veltrane::inline Engine
