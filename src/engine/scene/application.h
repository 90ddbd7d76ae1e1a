#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"
#include "reflect/object.h"

namespace veltrane::inline Engine {

// The build that the client behaves as. Desktop is the Windows desktop player.
enum class Platform { Desktop, Android, Ios, Browser };
void Describe(Enum<Platform>& type);

// Facts about the running client, which its start-up fills in, and the way to end it.
class Application {
public:
    static void Describe(Class<Application>& type);

    static inline Platform platform = Platform::Desktop;
    static inline std::string identifier;
    static inline std::string version;
    // Absolute, without a closing "/".
    static inline std::string persistentDataPath;
    static inline std::string streamingAssetsPath;
    // The program's own path first.
    static inline std::vector<std::string> arguments;
    // Frames per second; -1 means no limit.
    static inline int32_t targetFrameRate = -1;

    // The client ends in order after this frame. The first code given holds.
    static void Quit(int32_t code = 0);
    static std::optional<int32_t> GetExitCode() { return exitCode; }
    // Forgets the code, for test programs, which run many cases in one process.
    static void ForgetExitCode() { exitCode.reset(); }

    // Hands an address to `urlOpener`, which the platform sets.
    static void OpenURL(const std::string& url) { urlOpener(url); }
    static inline Callback<void(const std::string&)> urlOpener;

private:
    static inline std::optional<int32_t> exitCode;
};

}  // namespace veltrane::inline Engine
