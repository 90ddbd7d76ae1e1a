#pragma once

namespace veltrane {

// The process-wide instance of T, made on first use. It is never destroyed, so it stays usable from
// other statics' destructors and from threads that outlive main.
template <class T>
T& NeverDestroyed() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace veltrane
