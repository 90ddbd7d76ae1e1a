#pragma once

#include <cstdint>

namespace veltrane {

// The local date and time in units of 100 ns since the start of the year 1. Addresses carry it as "?v=" to
// get past caches.
int64_t CurrentTicks();

}  // namespace veltrane
