/*
 * Loads the build's settings from a JSON file and refuses values that break their rules. The
 * Describe functions name the fields that ValueReader fills in. Read then runs Check on the values
 * as they were written, and only afterwards turns the class path into absolute paths. Check throws
 * at the first rule that fails, so one fault is reported at a time.
 */
#include "engine/content/player_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/files.h"
#include "base/never_destroyed.h"
#include "base/sha256.h"
#include "base/text.h"
#include "engine/content/content_error.h"
#include "engine/content/layout/value_reader.h"

namespace veltrane::inline Engine {
namespace {

bool ConsistsOf(std::string_view text, size_t length, std::string_view characters) {
    return text.size() == length && text.find_first_not_of(characters) == std::string_view::npos;
}

// Files are fetched by appending their names to it.
bool IsServerAddress(std::string_view address) {
    // Without "://" find returns npos, and adding 3 wraps round to 2. The scheme is then at most
    // two characters long and matches neither of the two allowed.
    const size_t host = address.find("://") + 3;
    const std::string_view scheme = address.substr(0, host);
    return (scheme == "http://" || scheme == "https://") && address.size() > host && address[host] != '/' &&
           address.ends_with('/') && address.find_first_of(" \t\r\n") == address.npos;
}

}  // namespace

void Describe(Enum<ScreenCorner>& type) { type.Names({"TopLeft", "TopRight", "BottomLeft", "BottomRight"}); }

void ConsoleGateSettings::Describe(Class<ConsoleGateSettings>& type) {
    type.Field<&ConsoleGateSettings::codeDigest>("codeDigest", Authored);
    type.Field<&ConsoleGateSettings::touchSequence>("touchSequence", Authored);
    type.Field<&ConsoleGateSettings::cornerOrder>("cornerOrder", Authored);
}

bool ConsoleGateSettings::AcceptsCode(std::string_view code) const {
    // Check accepts hexadecimal digits of either case, so the digest is lowered before it is
    // compared.
    return Sha256Hex(code) == ToLower(codeDigest);
}

void JavaSettings::Describe(Class<JavaSettings>& type) {
    type.Field<&JavaSettings::classPath>("classPath", Authored);
    type.Field<&JavaSettings::activityClass>("activityClass", Authored);
}

void BuildConfig::Describe(Class<BuildConfig>& type) {
    type.Field<&BuildConfig::remoteResUrl>("remoteResUrl", Authored);
    type.Field<&BuildConfig::plat>("plat", Authored);
    type.Field<&BuildConfig::gameid>("gameid", Authored);
    type.Field<&BuildConfig::productName>("productName", Authored);
    type.Field<&BuildConfig::bundleId>("bundleId", Authored);
    type.Field<&BuildConfig::apkpath>("apkpath", Authored);
}

void PlayerSettings::Describe(Class<PlayerSettings>& type) {
    type.Field<&PlayerSettings::applicationId>("applicationId", Authored);
    type.Field<&PlayerSettings::applicationVersion>("applicationVersion", Authored);
    type.Field<&PlayerSettings::scriptKey>("scriptKey", Authored);
    type.Field<&PlayerSettings::reportSalt>("reportSalt", Authored);
    type.Field<&PlayerSettings::console>("console", Authored);
    type.Field<&PlayerSettings::java>("java", Authored);
    type.Field<&PlayerSettings::config>("config", Authored);
}

PlayerSettings& PlayerSettings::Current() { return NeverDestroyed<PlayerSettings>(); }

PlayerSettings PlayerSettings::Read(const std::filesystem::path& file) {
    PlayerSettings settings;
    ValueReader(file).Read(ParseJson(file, ReadFile(file)), settings);
    settings.Check(file);
    // The path is made absolute before its parent is taken, as a bare "player.json" has an empty
    // parent. With the file at /opt/game/player.json, "lib/a.jar" becomes /opt/game/lib/a.jar. An
    // entry that is already absolute replaces the folder and stays as it is.
    for (std::string& entry : settings.java.classPath)
        entry = std::filesystem::absolute(file).parent_path() / entry;
    return settings;
}

void PlayerSettings::Check(const std::string& file) const {
    const auto require = [&](bool holds, const char* fault) {
        if (!holds) throw ContentError(file, fault);
    };
    require(!applicationId.empty(), "\"applicationId\" is missing");
    require(!applicationVersion.empty(), "\"applicationVersion\" is missing");
    require(ConsistsOf(scriptKey, 9, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
            "\"scriptKey\" must be 9 ASCII letters and digits");

    require(console.codeDigest.empty() || ConsistsOf(console.codeDigest, 64, "0123456789abcdefABCDEF"),
            "\"codeDigest\" must be the SHA-256 digest of the access code, in hexadecimal");
    const auto& counts = console.touchSequence;
    // The size is tested first because std::ranges::min needs at least one element. A count of 0
    // is refused.
    require(counts.empty() || (counts.size() == 3 && std::ranges::min(counts) > 0),
            "\"touchSequence\" must be three counts of fingers");
    using enum ScreenCorner;
    const std::vector allCorners{TopLeft, TopRight, BottomLeft, BottomRight};
    // Any order passes, but a repeated corner fails even when there are four entries, since
    // another corner is then absent.
    require(console.cornerOrder.empty() || std::ranges::is_permutation(console.cornerOrder, allCorners),
            "\"cornerOrder\" must name each of the four corners once");

    require(!config.remoteResUrl || IsServerAddress(*config.remoteResUrl),
            "\"remoteResUrl\" must be an http:// or https:// address that ends in \"/\"");
    const auto& installers = config.apkpath;
    // Leaving the value out is fine, while an empty string that is present is refused.
    require(!installers ||
                (!installers->empty() && !installers->starts_with('/') && StaysInsideFolder(*installers)),
            "\"apkpath\" must be a relative path that stays inside the server folder");
}

}  // namespace veltrane::inline Engine
