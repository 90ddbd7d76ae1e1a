#pragma once

namespace veltrane::inline Engine {

// Graphics drivers keep a few blocks for good, which the leak checker would report once the driver is
// unloaded and nothing points to them any more. Does nothing without the address sanitizer.
void KeepDriversLoadedForLeakCheck();

}  // namespace veltrane::inline Engine
