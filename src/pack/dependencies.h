#pragma once

#include <string>
#include <vector>

#include "pack/game.h"

namespace veltrane::pack {

// Throws for a cycle, and for a package with more dependencies than the catalogue can hold.
void CheckDependencies(const Packages& packages);

// Marks the packages whose path fits one of the shell patterns, in any case, and all that they depend on.
// Throws for a pattern that fits nothing.
void MarkShipped(Packages& packages, const std::vector<std::string>& patterns);

}  // namespace veltrane::pack
