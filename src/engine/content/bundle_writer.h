#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veltrane::inline Engine {

struct BundleFile {
    std::string path;  // the content path, in any case
    std::string content;
};

// The bytes of a bundle file, prefix included; the first file is the main object. The same files always give
// the same bytes, and when `earlier` is just those, intact, they are taken over without compressing again.
std::string WriteBundle(const std::vector<BundleFile>& files, std::string_view earlier = {});

}  // namespace veltrane::inline Engine
