#pragma once

#include "reflect/object.h"

namespace veltrane::inline Engine {

class QualitySettings {
public:
    static void Describe(Class<QualitySettings>& type);

    // Refreshes of the display per frame; 0 means that frames do not wait for the display.
    static inline int32_t vSyncCount = 0;
};

}  // namespace veltrane::inline Engine
