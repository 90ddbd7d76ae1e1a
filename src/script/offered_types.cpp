#include "script/offered_types.h"

#include "engine/scene/component.h"
#include "reflect/class.h"

namespace veltrane {

void OfferedTypes::Offer(const ClassInfo& type) {
    namedClasses.emplace(type.name, &type);
    Admit(type);
}

void OfferedTypes::Offer(const EnumInfo& type) { enumerations.emplace(type.name, &type); }

void OfferedTypes::Admit(const ClassInfo& type) {
    if (!classes.insert(&type).second) return;
    if (type.base) Admit(*type.base);
    for (const PropertyInfo& property : type.properties) {
        if (property.access & Scripted) Mention(property.type);
    }
    for (const MethodInfo& method : type.methods) {
        if (method.access & Scripted) Admit(*method.signature);
    }
    for (const MethodInfo& constructor : type.constructors) Admit(*constructor.signature);
}

void OfferedTypes::Admit(const Signature& signature) {
    Mention(signature.result.type);
    for (const Parameter& parameter : signature.parameters) Mention(parameter.type);
}

void OfferedTypes::Mention(const TypeInfo* type) {
    if (!type) return;
    Mention(type->element);
    if (type->signature) Admit(*type->signature);
    if (type->enumeration) Offer(type->enumeration());
    if (type->kind == Kind::Record) Offer(type->classInfo());
    if (type->kind == Kind::Object) {
        const ClassInfo& mentioned = type->classInfo();
        Admit(mentioned.IsA(ClassOf<Component>()) ? ClassOf<Component>() : mentioned);
    }
}

const ClassInfo& OfferedTypes::SeenAs(const ClassInfo& type) const {
    const ClassInfo* seen = &type;
    while (seen->base && !classes.contains(seen)) seen = seen->base;
    return *seen;
}

std::vector<const PropertyInfo*> ValueFields(const ClassInfo& record) {
    auto fields = record.base ? ValueFields(*record.base) : std::vector<const PropertyInfo*>();
    for (const PropertyInfo& property : record.properties) {
        if (!property.isStatic && ScriptsMayWrite(property)) fields.push_back(&property);
    }
    return fields;
}

}  // namespace veltrane
