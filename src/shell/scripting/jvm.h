#pragma once

#include <cstdint>
#include <string>

#include "script/script_environment.h"

namespace veltrane {

// The owner of the process's JavaScript environment (no relation to Java). Main thread only. Without an
// environment, all but the two ways to start one do nothing.
class JVM {
public:
    static void Describe(Class<JVM>& type);

    // Creates an environment and runs the module `entryName` + `fileExt`, throwing what that throws. A debug
    // port of -1 means no debugger. An earlier environment is only replaced: its delegates go on working.
    static void Init(const std::string& basePath, const std::string& entryName, const std::string& fileExt,
                     int32_t debugPort);
    // With the plain modules of the streaming assets in place of the script bundles.
    static void InitBrowserEnv(const std::string& entryName, const std::string& fileExt, int32_t debugPort);

    static void Tick();
    // The deadline is in the engine's real time.
    static void IdleNotificationDeadline(double seconds);
    static void LowMemoryNotification();
    static void RequestMinorGarbageCollectionForTesting();
    static void RequestFullGarbageCollectionForTesting();
    static void Destroy();

    static ScriptEnvironment* GetJsEnv();
    static void SetJsEnv(ScriptEnvironment* environment);
};

}  // namespace veltrane
