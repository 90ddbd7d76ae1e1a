#pragma once

#include <cstdint>

#include "reflect/object.h"

namespace veltrane::Game {

// What scripts call for work that would be slow through the bridge one property at a time. Its members
// exist for scripts alone; each duty describes its own, in a file named for it.
class Tools {
public:
    static void Describe(Class<Tools>& type);

    // Of this interface.
    static inline int32_t version = 16;

private:
    static void DescribeHierarchy(Class<Tools>& type);
    static void DescribeComponents(Class<Tools>& type);
    static void DescribeAccessors(Class<Tools>& type);
    static void DescribeGeometry(Class<Tools>& type);
};

}  // namespace veltrane::Game
