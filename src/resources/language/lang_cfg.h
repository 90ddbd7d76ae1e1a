#pragma once

#include <string>
#include <vector>

#include "engine/platform/system_info.h"
#include "engine/scene/component.h"

namespace veltrane::I18N {

// Placed in the boot scene: which game language each system language gets.
class LangCfg final : public Component {
public:
    struct LangPair {
        static void Describe(Class<LangPair>& type);

        SystemLanguage sysLang = SystemLanguage::Unknown;
        std::string GameLang;
    };

    static void Describe(Class<LangCfg>& type);

    std::string GetGameLang(SystemLanguage language) const;

    std::string DefaultGameLang = "EN";
    std::vector<LangPair> Maps;
};

}  // namespace veltrane::I18N
