#pragma once

#include <cstdint>
#include <string>

#include "reflect/object.h"

// The build's configuration. Changes last as long as the process, across reloads of the boot scene.
// Scripts and servers rely on the spelling of the fields.
namespace veltrane {

namespace game {

class Config {
public:
    static void Describe(Class<Config>& type);

    // The static resource server, with a closing "/".
    static inline std::string remoteResUrl = "https://static.example.com/kqlnwe/";
    static inline int32_t plat = 0;
    static inline int32_t gameid = 1004;
    static inline std::string productName = "Veltrane";
    static inline std::string bundleId = "com.nimbrel.pv.tarvo";
    // The distribution channel's path on the server.
    static inline std::string apkpath = "orquel_kq/google";
};

}  // namespace game

class BuildDefines {
public:
    static void Describe(Class<BuildDefines>& type);

    // The build's switches; the last one names the compilation back end.
    static inline const std::string defines = "USE_ORBCRASH.X86_64.PUBLISH.NATIVE_CPP";
};

class Buildin {
public:
    // When not empty, the list of shipped files is `key` + ".bytes" instead of "buildin.bytes".
    static inline std::string key;
};

// The review list "ts.json".
struct TSConfig {
    std::string t;
};

}  // namespace veltrane
