#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace veltrane {

// Reads the list of what ships in the install and, when the device cache has no catalogue or no version,
// puts the shipped catalogue there. It works from a scene object of its own, "_cache".
class BuildinAssetManager final : public Component {
public:
    // Does nothing when ready or already at work. When the shipped files cannot be read, that is logged
    // and `failure` is set instead of `isReady`.
    static void Load();
    // Retires the cached catalogue, so that the shipped one is installed afresh.
    static void Reload();
    // Empty for a file that is not shipped.
    static std::string_view GetAssetHashCode(const std::string& path);

    static inline bool isReady = false;
    static inline std::optional<std::string> failure;
    // The version of the shipped catalogue.
    static inline int32_t abVBuildin = 0;

private:
    Routine Install();
};

}  // namespace veltrane
