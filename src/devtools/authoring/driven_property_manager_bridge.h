#pragma once

#include <string>

#include "reflect/object.h"

namespace veltrane {

// An authoring aid: a register of the properties that some driver sets, and that an editor should therefore
// neither offer nor save. A running game does not consult it. Entries lapse with their driver or target.
class DrivenPropertyManagerBridge {
public:
    static void RegisterProperty(Object& driver, Object& target, const std::string& propertyPath);
    static void UnregisterProperty(Object& driver, Object& target, const std::string& propertyPath);
    static void UnregisterProperties(Object& driver);

    static bool IsDriven(const Object& target, const std::string& propertyPath);
};

}  // namespace veltrane
