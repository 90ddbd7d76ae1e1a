/*
 * Points the client's global state at two folders: the install, which is read, and the data
 * folder, which must be writable. UseInstall takes the settings first, then the built-in bundle,
 * and makes sure that the boot scene is in it before it gives the first scene's name. An unusable
 * folder ends in an Error, before a scene is loaded.
 */
#include "shell/client/install.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>

#include "core/config.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/bundle/asset_draft.h"
#include "engine/content/content_error.h"
#include "engine/content/font/font.h"
#include "engine/content/player_settings.h"
#include "engine/scene/application.h"

namespace veltrane {

namespace fs = std::filesystem;

namespace {

template <class T>
void Take(T& field, const std::optional<T>& value) {
    // A setting that is left out keeps the value that the field already has.
    if (value) field = *value;
}

// Before the boot starts, so that the command line and the scripts may still change them.
void UseBuildConfig(const BuildConfig& config) {
    using game::Config;
    Take(Config::remoteResUrl, config.remoteResUrl);
    Take(Config::plat, config.plat);
    Take(Config::gameid, config.gameid);
    Take(Config::productName, config.productName);
    Take(Config::bundleId, config.bundleId);
    Take(Config::apkpath, config.apkpath);
}

}  // namespace

std::string UseInstall(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw Error(fmt::format("there is no install folder {}", folder.string()));
    // Absolute from here on, so the paths made from it do not depend on the working directory.
    const fs::path root = fs::canonical(folder);

    // Kept as the current settings, not just read: JSLoader takes its scriptKey from them later.
    const PlayerSettings& settings = PlayerSettings::Current() = PlayerSettings::Read(root / "player.json");
    Application::identifier = settings.applicationId;
    Application::version = settings.applicationVersion;
    UseBuildConfig(settings.config);
    Application::streamingAssetsPath = root / "streaming";

    const fs::path bundle = root / "builtin.ab";
    return InFilesOf(bundle, [&] {
        const Ref<AssetBundle> builtin = AssetBundle::Open(bundle);
        BuiltinResources::Install(builtin, bundle);
        // A missing font only costs the texts, so it is a warning; a missing boot scene stops the
        // start.
        if (!Font::GetDefault()) {
            Logger::Warning(ContentError(bundle,
                                         R"(there is no font "defaultFont", which every text starts with, )"
                                         "so texts show nothing")
                                .what());
        }
        std::string firstScene = BuiltinResources::GetFirstScene();
        // The splash and every start afresh load it by this name.
        const auto isBootScene = [](const std::string& path) {
            return IsScenePath(path) && IsShortNameOf("root", path);
        };
        if (std::ranges::none_of(builtin->GetPaths(), isBootScene))
            throw Error("there is no boot scene \"root\"");
        return firstScene;
    });
}

void UseDataFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories() is content with a folder that exists already, even one that the user
    // cannot write to, so the rights are asked for separately. X_OK is needed to reach files
    // inside.
    if (!error && access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        error.assign(errno, std::generic_category());
    if (error)
        throw Error(fmt::format("cannot use the data folder {}: {}", folder.string(), error.message()));
    // canonical() needs an existing path, so this comes after the folder is made.
    Application::persistentDataPath = fs::canonical(folder);
}

}  // namespace veltrane
