#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "reflect/type_info.h"

namespace veltrane {

// Who may use a member.
enum Access : uint8_t {
    Authored = 1,  // layouts set it and copies take it over
    Scripted = 2,  // scripts reach it
    ReadOnly = 4,  // with Scripted: scripts only read it
    ByName = 8,    // a method for delayed calls and for messages from the platform
};
constexpr Access operator|(Access a, Access b) { return static_cast<Access>(+a | +b); }

struct PropertyInfo {
    std::string name;
    const TypeInfo* type;
    Access access;
    bool isStatic;
    // `self` as for a Thunk. The getter assigns a constructed value; the setter may move from it.
    void (*get)(void* self, void* value);
    void (*set)(void* self, void* value);  // null when there is none
    bool required;                         // an object that is never null
    // For a callback, the names of its parameters, as scripts and the typings show them.
    std::vector<std::string> callbackNames = {};
    // For a data member of the instance, where it lies in `self`: two names of one member give one place.
    void* (*address)(void* self) = nullptr;
};

// One overload; others are further entries of the same name.
struct MethodInfo {
    std::string name;
    const Signature* signature;
    Access access;
    bool isStatic;
    Thunk call;
    // One per parameter of the signature, as scripts and the typings show them.
    std::vector<std::string> parameterNames = {};
    // What the typings say of it beyond its types; lines are separated by "\n".
    std::string note = {};
};

struct ClassInfo {
    // With its namespaces, as scripts spell it below `Native`: "Engine.Camera", "Game.Tools", "Timer".
    std::string name;
    const ClassInfo* base = nullptr;
    // Own members in the order described; those of the bases are with the bases.
    std::vector<PropertyInfo> properties;
    std::vector<MethodInfo> methods;
    // Static functions that return the new instance.
    std::vector<MethodInfo> constructors;

    // For objects. `create` is null without a public default constructor.
    bool (*isInstance)(const Object& object) = nullptr;
    Ref<Object> (*create)() = nullptr;
    // For records. A class of static members alone is neither object nor record.
    const TypeInfo* record = nullptr;

    std::string_view ShortName() const;
    bool IsA(const ClassInfo& other) const {
        const ClassInfo* ancestor = this;
        while (ancestor && ancestor != &other) ancestor = ancestor->base;
        return ancestor != nullptr;
    }

    // These search the bases too, and find only members with the given access.
    const PropertyInfo* FindProperty(std::string_view memberName, Access access) const;
    const MethodInfo* FindMethod(std::string_view memberName, Access access) const;
    // The instance properties that layouts set, those of the bases first.
    std::vector<const PropertyInfo*> AuthoredProperties() const;
};

// Every described class and enumeration in the program. They enter it before main; any thread may read it.
class ClassRegistry {
public:
    // Sorted by name.
    static const std::vector<const ClassInfo*>& Classes();
    static const std::vector<const EnumInfo*>& Enumerations();

    // By full name, or else by a short name that only one class has.
    static const ClassInfo* Find(std::string_view name);
    static const ClassInfo& NearestTo(const Object& object);
    // "veltrane::Game::Tools" gives "Game.Tools".
    static std::string NameFor(const std::type_info& type);

    static bool Add(const ClassInfo& (*describe)());
    static bool Add(const EnumInfo& (*describe)());
};

}  // namespace veltrane
