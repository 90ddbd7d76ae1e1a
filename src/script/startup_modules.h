#pragma once

#include <span>
#include <string_view>

namespace veltrane {

struct StartupModule {
    std::string_view name;  // its specifier, such as "bridge/timers.mjs"
    std::string_view source;
};

// The files of script/bridge/, in the order in which a new environment runs them. The environment asks
// its loader for them like for any other module, so they must be shipped with the game's scripts.
std::span<const StartupModule> StartupModules();

// The TypeScript declarations of the globals that they provide.
std::string_view StartupTypings();

}  // namespace veltrane
