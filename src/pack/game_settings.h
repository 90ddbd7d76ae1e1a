#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/player_settings.h"

namespace veltrane::pack {

// What goes into the version configuration, besides the facts about the catalogue.
struct DownloadSettings {
    static void Describe(Class<DownloadSettings>& type);

    bool enableHC = true;
    int32_t errorLevel = 0;
    int32_t dtc = 0;
};

struct InstallerSettings {
    static void Describe(Class<InstallerSettings>& type);

    std::string fixver;
    std::string ver;
    std::string url;
    std::string size = "0";
};

// A game's "game.json", as docs/content.md describes it.
struct GameSettings {
    static void Describe(Class<GameSettings>& type);
    static constexpr char fileName[] = "game.json";

    static GameSettings Read(const std::filesystem::path& gameFolder);

    PlayerSettings player;
    std::string playerJson;  // the same, as the install gets it
    std::string firstScene = "splash.scene";
    uint32_t channel = 0;
    std::vector<std::string> ship;
    DownloadSettings config;
    std::vector<std::string> review;
    InstallerSettings installer;
    std::string reportAddress;
    bool browserScripts = false;
};

}  // namespace veltrane::pack
