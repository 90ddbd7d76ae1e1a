#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reflect/object.h"

namespace veltrane::inline Engine {

enum class ScreenCorner { TopLeft, TopRight, BottomLeft, BottomRight };
void Describe(Enum<ScreenCorner>& type);

// The way into the developer console. A gesture that is left empty is switched off.
struct ConsoleGateSettings {
    static void Describe(Class<ConsoleGateSettings>& type);

    // False for every text while no digest is set.
    bool AcceptsCode(std::string_view code) const;

    std::string codeDigest;                 // SHA-256 of the access code, in hexadecimal
    std::vector<int32_t> touchSequence;     // three counts of moving fingers
    std::vector<ScreenCorner> cornerOrder;  // each corner once
};

struct JavaSettings {
    static void Describe(Class<JavaSettings>& type);

    // Folders and archives. Relative to the install in the file, absolute once it is read.
    std::vector<std::string> classPath;
    // The class whose static field "currentActivity" holds the activity, with dots.
    std::string activityClass;
};

// The values that this build gives the shell's configuration; one that is left out keeps the client's own.
struct BuildConfig {
    static void Describe(Class<BuildConfig>& type);

    std::optional<std::string> remoteResUrl;  // http:// or https://, with a closing "/"
    std::optional<int32_t> plat;
    std::optional<int32_t> gameid;
    std::optional<std::string> productName;
    std::optional<std::string> bundleId;
    std::optional<std::string> apkpath;
};

// The settings of the build, from the install's "player.json".
struct PlayerSettings {
    static void Describe(Class<PlayerSettings>& type);

    // Those of the running client, which its start-up assigns before any other thread reads them.
    static PlayerSettings& Current();

    // These throw an Error of one line that names the file and what is wrong.
    static PlayerSettings Read(const std::filesystem::path& file);
    void Check(const std::string& file) const;

    std::string applicationId;
    std::string applicationVersion;
    std::string scriptKey;  // nine ASCII letters and digits
    std::string reportSalt;
    ConsoleGateSettings console;
    JavaSettings java;
    BuildConfig config;
};

}  // namespace veltrane::inline Engine
