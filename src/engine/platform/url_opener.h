#pragma once

#include <string>

namespace veltrane::inline Engine {

// Hands the address to the system's opener as one argument; no shell sees it. A failure is logged.
void OpenWithSystem(const std::string& url);

}  // namespace veltrane::inline Engine
