#include <nlohmann/json.hpp>

#include "base/error.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/bundle_writer.h"
#include "engine/scene/frame_loop.h"
#include "fuzz_target.h"
#include "resources/language/i18n_mgr.h"

namespace veltrane::fuzz {

using I18N::I18NMgr;

void SetUp() {}

// A language document as the install ships it, read into the table; then every text of it translated and
// used as a format, since translations are formats in their own right.
void Run(std::string_view bytes) {
    BuiltinResources::Install(AssetBundle::OpenMemory(WriteBundle({{"nativeEN.json", std::string(bytes)}})));
    I18NMgr::Init();
    // What the earlier document left is destroyed at the end of a frame.
    FrameLoop::RunFrame();

    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    if (!document.is_object() || !document.contains("strings") || !document["strings"].is_array()) return;
    for (const nlohmann::json& text : document["strings"]) {
        if (!text.is_string()) continue;
        const std::string translated = I18NMgr::Translate(text.get<std::string>());
        try {
            I18NMgr::TranslateFormat(translated, {"one", "", "三"});
        } catch (const Error&) {
        }
    }
}

}  // namespace veltrane::fuzz
