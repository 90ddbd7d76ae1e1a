/*
 * Registers the language settings' fields and picks a game language by searching `Maps` in order.
 */
#include "resources/language/lang_cfg.h"

#include <algorithm>

#include "engine/scene/logger.h"
#include "reflect/class.h"

namespace veltrane::I18N {

void LangCfg::LangPair::Describe(Class<LangPair>& type) {
    type.Field<&LangPair::sysLang>("sysLang", Authored);
    type.Field<&LangPair::GameLang>("GameLang", Authored);
}

void LangCfg::Describe(Class<LangCfg>& type) {
    type.Base<Component>();
    type.Field<&LangCfg::DefaultGameLang>("DefaultGameLang", Authored);
    type.Field<&LangCfg::Maps>("Maps", Authored);
}

std::string LangCfg::GetGameLang(SystemLanguage language) const {
    // The first pair for a language wins, even if its GameLang is empty; the default serves only
    // when no pair matches.
    const auto match = std::ranges::find(Maps, language, &LangPair::sysLang);
    if (match != Maps.end()) return match->GameLang;
    Logger::Info("no lang matched, use default: " + DefaultGameLang);
    return DefaultGameLang;
}

}  // namespace veltrane::I18N
