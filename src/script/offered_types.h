#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_set>

#include "reflect/class_info.h"

namespace veltrane {

// The types that scripts can meet: the offered classes, their bases, and what their members mention.
// A component is never met just because it is mentioned; it then appears as its nearest base that is.
class OfferedTypes {
public:
    template <class Info>
    using ByName = std::map<std::string, const Info*, std::less<>>;

    void Offer(const ClassInfo& type);
    void Offer(const EnumInfo& type);
    // Lets scripts use instances of a class without giving it a name below `Native`.
    void Admit(const ClassInfo& type);
    // The same for the types in a signature.
    void Admit(const Signature& signature);

    // What has a name below `Native`: the offered classes, and all records and enumerations.
    const ByName<ClassInfo>& NamedClasses() const { return namedClasses; }
    const ByName<EnumInfo>& Enumerations() const { return enumerations; }
    const std::unordered_set<const ClassInfo*>& AllClasses() const { return classes; }

    // The class as which scripts see an instance of `type`.
    const ClassInfo& SeenAs(const ClassInfo& type) const;

private:
    void Mention(const TypeInfo* type);

    ByName<ClassInfo> namedClasses;
    ByName<EnumInfo> enumerations;
    std::unordered_set<const ClassInfo*> classes;
};

// The fields of a record that make up its value, which a plain object must have to stand for it.
std::vector<const PropertyInfo*> ValueFields(const ClassInfo& record);

inline bool ScriptsMayWrite(const PropertyInfo& property) {
    return property.set && (property.access & Scripted) && !(property.access & ReadOnly);
}

inline bool IsBigInteger(const TypeInfo& type) { return type.size == 8 && !type.enumeration; }

}  // namespace veltrane
