#pragma once

#include <string>
#include <type_traits>

#include "ui/elements/elements_mapper.h"

namespace veltrane {

// A part of the console's layout: an element or the object at `child` below it, or a component of that.
// Throws when it is not there.
template <class T = GameObject>
T& RequiredElement(ElementsMapper& elems, const std::string& name, const std::string& child = "") {
    GameObject* object = elems.GetElement(name);
    if (object && !child.empty()) object = object->FindChild(child);
    T* found = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        found = object;
    } else if (object) {
        found = object->GetComponent<T>();
    }
    if (found) return *found;
    const std::string part = name + (child.empty() ? "" : "/") + child;
    throw Error("the layout \"outputPanel\" of the install's builtin.ab lacks a usable \"" + part + '"');
}

}  // namespace veltrane
