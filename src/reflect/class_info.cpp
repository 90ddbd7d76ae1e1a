/*
 * Collects the functions that describe classes and enumerations, and answers lookups on the
 * descriptions they return. Add only stores a function; the first use of a list runs them all,
 * sorts the results by name and keeps them for good. The name index and the search for the nearest
 * class build on that list, so an Add after its first use would go unnoticed.
 */
#include "reflect/class_info.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "base/never_destroyed.h"
#include "base/text.h"

namespace veltrane {
namespace {

template <class Info>
using Describers = std::vector<const Info& (*)()>;

template <class Info>
const std::vector<const Info*>& AllDescribed() {
    static const auto* const all = [] {
        auto* infos = new std::vector<const Info*>;
        for (const auto describe : NeverDestroyed<Describers<Info>>()) infos->push_back(&describe());
        std::ranges::sort(*infos, {}, &Info::name);
        return infos;
    }();
    return *all;
}

template <class Member>
const Member* FindMember(const ClassInfo* type, std::vector<Member> ClassInfo::*members,
                         std::string_view name, Access access) {
    // A class's own member hides one of the same name in a base, but only if it has the access
    // asked for. Among overloads the first described is returned.
    for (; type; type = type->base) {
        for (const Member& member : type->*members) {
            if ((member.access & access) && member.name == name) return &member;
        }
    }
    return nullptr;
}

struct NameIndex {
    NameIndex() {
        for (const ClassInfo* type : ClassRegistry::Classes()) {
            const auto [entry, isNew] = classes.emplace(type->ShortName(), type);
            // Null marks a short name that several classes share, and a third class leaves it
            // null, so Find returns null for it.
            if (!isNew) entry->second = nullptr;
        }
        // Full names go in last to win over short ones: "Timer" still finds the class of that full
        // name when "Game.Timer" has made the short name ambiguous.
        for (const ClassInfo* type : ClassRegistry::Classes()) classes[type->name] = type;
    }

    std::unordered_map<std::string_view, const ClassInfo*> classes;
};

struct NearestClasses {
    std::mutex lock;
    std::unordered_map<std::type_index, const ClassInfo*> byType;
};

}  // namespace

// Without a dot, `rfind` gives `npos` and adding 1 wraps to 0, so "Timer" comes back whole.
std::string_view ClassInfo::ShortName() const { return std::string_view(name).substr(name.rfind('.') + 1); }

const PropertyInfo* ClassInfo::FindProperty(std::string_view memberName, Access access) const {
    return FindMember(this, &ClassInfo::properties, memberName, access);
}

const MethodInfo* ClassInfo::FindMethod(std::string_view memberName, Access access) const {
    return FindMember(this, &ClassInfo::methods, memberName, access);
}

std::vector<const PropertyInfo*> ClassInfo::AuthoredProperties() const {
    auto authored = base ? base->AuthoredProperties() : std::vector<const PropertyInfo*>();
    for (const PropertyInfo& property : properties) {
        if ((property.access & Authored) && !property.isStatic) authored.push_back(&property);
    }
    return authored;
}

const std::vector<const ClassInfo*>& ClassRegistry::Classes() { return AllDescribed<ClassInfo>(); }

const std::vector<const EnumInfo*>& ClassRegistry::Enumerations() { return AllDescribed<EnumInfo>(); }

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    const auto& classes = NeverDestroyed<NameIndex>().classes;
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

const ClassInfo& ClassRegistry::NearestTo(const Object& object) {
    // Fetched before locking, so the describing functions do not run under the lock.
    const auto& classes = Classes();
    auto& known = NeverDestroyed<NearestClasses>();
    const std::lock_guard guard(known.lock);
    const ClassInfo*& nearest = known.byType[typeid(object)];
    if (nearest) return *nearest;
    for (const ClassInfo* type : classes) {
        // A match replaces the current one only if it derives from it, so the most derived wins
        // whatever the order by name.
        if (type->isInstance && type->isInstance(object) && (!nearest || type->IsA(*nearest))) nearest = type;
    }
    return *nearest;
}

std::string ClassRegistry::NameFor(const std::type_info& type) {
    // Has to go while its "::" is still intact: "veltrane::(anonymous namespace)::Probe" ends as
    // "Probe".
    const std::string name = ReplaceAll(Demangle(type.name()), "(anonymous namespace)::", "");
    return ReplaceAll(ReplaceAll(name, "veltrane::", ""), "::", ".");
}

bool ClassRegistry::Add(const ClassInfo& (*describe)()) {
    NeverDestroyed<Describers<ClassInfo>>().push_back(describe);
    return true;
}

bool ClassRegistry::Add(const EnumInfo& (*describe)()) {
    NeverDestroyed<Describers<EnumInfo>>().push_back(describe);
    return true;
}

}  // namespace veltrane
