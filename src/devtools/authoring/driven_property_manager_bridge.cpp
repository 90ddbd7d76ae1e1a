#include "devtools/authoring/driven_property_manager_bridge.h"

#include <algorithm>
#include <vector>

#include "base/never_destroyed.h"

namespace veltrane {
namespace {

struct DrivenProperty {
    Handle<Object> driver, target;
    std::string path;

    bool operator==(const DrivenProperty&) const = default;
};

std::vector<DrivenProperty>& Living() {
    auto& all = NeverDestroyed<std::vector<DrivenProperty>>();
    std::erase_if(all, [](const DrivenProperty& each) { return !each.driver || !each.target; });
    return all;
}

}  // namespace

void DrivenPropertyManagerBridge::RegisterProperty(Object& driver, Object& target,
                                                   const std::string& propertyPath) {
    UnregisterProperty(driver, target, propertyPath);
    Living().push_back({driver, target, propertyPath});
}

void DrivenPropertyManagerBridge::UnregisterProperty(Object& driver, Object& target,
                                                     const std::string& propertyPath) {
    std::erase(Living(), DrivenProperty{driver, target, propertyPath});
}

void DrivenPropertyManagerBridge::UnregisterProperties(Object& driver) {
    std::erase_if(Living(), [&](const DrivenProperty& each) { return each.driver == &driver; });
}

bool DrivenPropertyManagerBridge::IsDriven(const Object& target, const std::string& propertyPath) {
    return std::ranges::any_of(Living(), [&](const DrivenProperty& each) {
        return each.target == &target && each.path == propertyPath;
    });
}

}  // namespace veltrane
