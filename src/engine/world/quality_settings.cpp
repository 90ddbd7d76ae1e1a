/*
 * Exposes the static vSyncCount, one value for the whole program, to reflection.
 */
#include "engine/world/quality_settings.h"

#include "reflect/class.h"

namespace veltrane::inline Engine {

void QualitySettings::Describe(Class<QualitySettings>& type) { type.Field<&vSyncCount>("vSyncCount"); }

}  // namespace veltrane::inline Engine
