/*
 * Reads game.json into a GameSettings and refuses values that the rest of the pack could not use.
 * The Describe functions tie each JSON key to a member, and ValueReader fills the object by them.
 * Read then checks the player settings and keeps their JSON as text for the install.
 */
#include "pack/game_settings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "engine/content/content_error.h"
#include "engine/content/layout/value_reader.h"
#include "pack/source_file.h"

namespace veltrane::pack {
namespace {

// Clients ask for the installer information at an address below it, and the server keeps it in its folders.
void CheckInstallerFolder(const std::optional<std::string>& apkpath) {
    if (!apkpath) return;
    if (apkpath->find('\\') != apkpath->npos)
        throw ContentError(GameSettings::fileName, R"("apkpath" must separate its folders with "/")");
    // The whole text is measured, not each folder in it, so no single folder name can be longer
    // than maxNameLength either.
    if (apkpath->size() > maxNameLength) {
        throw ContentError(GameSettings::fileName,
                           fmt::format(R"("apkpath" must be at most {} bytes long)", maxNameLength));
    }
}

}  // namespace

void DownloadSettings::Describe(Class<DownloadSettings>& type) {
    type.Field<&DownloadSettings::enableHC>("enableHC", Authored);
    type.Field<&DownloadSettings::errorLevel>("errorLevel", Authored);
    type.Field<&DownloadSettings::dtc>("dtc", Authored);
}

void InstallerSettings::Describe(Class<InstallerSettings>& type) {
    type.Field<&InstallerSettings::fixver>("fixver", Authored);
    type.Field<&InstallerSettings::ver>("ver", Authored);
    type.Field<&InstallerSettings::url>("url", Authored);
    type.Field<&InstallerSettings::size>("size", Authored);
}

// playerJson has no key here, because Read derives it from "player". The strings are the keys in
// the file, so renaming a member leaves the format as it is only while its string stays.
void GameSettings::Describe(Class<GameSettings>& type) {
    type.Field<&GameSettings::player>("player", Authored);
    type.Field<&GameSettings::firstScene>("firstScene", Authored);
    type.Field<&GameSettings::channel>("channel", Authored);
    type.Field<&GameSettings::ship>("ship", Authored);
    type.Field<&GameSettings::config>("config", Authored);
    type.Field<&GameSettings::review>("review", Authored);
    type.Field<&GameSettings::installer>("installer", Authored);
    type.Field<&GameSettings::reportAddress>("reportAddress", Authored);
    type.Field<&GameSettings::browserScripts>("browserScripts", Authored);
}

GameSettings GameSettings::Read(const std::filesystem::path& gameFolder) {
    const Json json = ParseJson(fileName, ReadFile(gameFolder / fileName));
    GameSettings settings;
    ValueReader(fileName).Read(json, settings);
    settings.player.Check(fileName);
    CheckInstallerFolder(settings.player.config.apkpath);
    // Made from the parsed JSON rather than from settings.player, so it holds what the file says,
    // without defaults filled in.
    settings.playerJson = json.at("player").dump(2) + "\n";
    return settings;
}

}  // namespace veltrane::pack
