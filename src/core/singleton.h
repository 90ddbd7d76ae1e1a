#pragma once

#include <type_traits>

#include "base/never_destroyed.h"
#include "reflect/object.h"

namespace veltrane {

// The base of a manager T that exists once. Any thread may ask for the instance; it is made on first use,
// tried again if its constructor throws, and never destroyed.
template <class T>
class Singleton {
public:
    static T& ins() {
        if constexpr (std::is_base_of_v<Object, T>) {
            // Without an owner of its own, it would go with the last Ref that a script held.
            struct Owner {
                Ref<T> instance = Make<T>();
            };
            return *NeverDestroyed<Owner>().instance;
        } else {
            return NeverDestroyed<T>();
        }
    }

protected:
    Singleton() = default;
};

}  // namespace veltrane
