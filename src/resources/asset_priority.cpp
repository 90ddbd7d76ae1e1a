#include "resources/asset_priority.h"

#include "reflect/class.h"

namespace veltrane {

void Describe(Enum<AssetPriority>& type) {
    type.Names({"Low1", "Low2", "Low3", "BelowNormal1", "BelowNormal2", "BelowNormal3", "Normal1", "Normal2",
                "Normal3", "High1", "High2", "High3"});
}

}  // namespace veltrane
