#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/application.h"

namespace veltrane {

struct ClientOptions {
    // None when help was asked for, and printed. Throws for a wrong option.
    static std::optional<ClientOptions> Parse(const std::vector<std::string>& arguments);

    std::filesystem::path install;
    std::filesystem::path data;
    Platform platform = Platform::Desktop;
    int32_t width = 540;
    int32_t height = 960;
    bool headless = false;
    std::optional<int32_t> frames;
    std::optional<std::filesystem::path> screenshot;
};

}  // namespace veltrane
