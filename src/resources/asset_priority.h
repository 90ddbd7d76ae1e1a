#pragma once

#include "reflect/object.h"

namespace veltrane {

// Orders the background loading of bundles. It does not order the loader's queues.
enum class AssetPriority {
    Low1,
    Low2,
    Low3,
    BelowNormal1,
    BelowNormal2,
    BelowNormal3,
    Normal1,
    Normal2,
    Normal3,
    High1,
    High2,
    High3,
};
void Describe(Enum<AssetPriority>& type);

}  // namespace veltrane
