#pragma once

#include <cstddef>
#include <memory_resource>

#include "base/never_destroyed.h"

namespace veltrane {

// Objects of a derived class are made in the memory of earlier ones. Only the memory is reused, and only
// once its last holder has let go, so a holder of a finished transfer can never reach the next one.
class Pooled {
public:
    static void* operator new(size_t size) { return Pool().allocate(size); }
    static void operator delete(void* memory, size_t size) { Pool().deallocate(memory, size); }

private:
    static std::pmr::memory_resource& Pool() {
        return NeverDestroyed<std::pmr::synchronized_pool_resource>();
    }
};

}  // namespace veltrane
