#include "shell/boot/exe_dwonloader.h"

#include <nlohmann/json.hpp>

#include "base/text.h"
#include "base/ticks.h"
#include "core/config.h"
#include "engine/scene/application.h"
#include "resources/language/i18n_mgr.h"
#include "resources/res_loader.h"
#include "resources/update/pc_streaming_setting.h"
#include "resources/url_util.h"
#include "ui/message_box/fixed_message_box.h"

namespace veltrane {
namespace {

struct ApkVer {
    std::string fixver;  // the oldest application version that may still run
    std::string ver;
    std::string url;
};

ApkVer ReadCurrentInstaller(const std::string& content) {
    const auto information = nlohmann::json::parse(content);
    const auto& curver = information.at("curver");
    return {curver.value("fixver", ""), curver.value("ver", ""), curver.value("url", "")};
}

// False when the boot should go on.
bool OfferNewInstaller(const std::string& content) {
    try {
        const ApkVer installer = ReadCurrentInstaller(content);
        if (VersionComparer::Compare(Application::version, installer.fixver) >= 0) return false;
        const std::string question =
            I18N::I18NMgr::Translate("检测到新版本（{0}）安装包需要下载，是否下载？");
        return FixedMessageBox::Show(ReplaceAll(question, "{0}", installer.ver),
                                     [apkUrl = installer.url](bool confirm) {
                                         if (confirm) Application::OpenURL(apkUrl);
                                         Application::Quit();
                                     });
    } catch (const std::exception& failure) {
        Logger::Warning(failure.what() + (", content:" + content));
        return false;
    }
}

}  // namespace

int64_t VersionComparer::GetVersion(std::string_view text) {
    constexpr uint64_t weights[] = {100'000'000'000, 100'000'000, 100'000, 1};
    const auto parts = Split(text, '.');
    if (parts.size() != std::size(weights)) return -1;
    // Unsigned, so that absurd parts wrap instead of overflowing.
    uint64_t version = 0;
    for (size_t index = 0; index < parts.size(); ++index)
        version += ParseInt32(parts[index]).value_or(0) * weights[index];
    return static_cast<int64_t>(version);
}

int64_t VersionComparer::Compare(std::string_view version1, std::string_view version2) {
    return static_cast<int64_t>(static_cast<uint64_t>(GetVersion(version1)) - GetVersion(version2));
}

void ExeDwonloader::CheckDownload(Action nextStep) {
    const std::string file = "exeinfo_" + PCStreamingSetting::GetChannelID() + ".json";
    const std::string url =
        UrlUtil::Combineurl({game::Config::remoteResUrl, "exe", game::Config::apkpath, file});
    ResLoader::LoadTextFromFullUrl(url + "?v=" + std::to_string(CurrentTicks()),
                                   [nextStep](const auto& error, const auto& content) {
                                       if (error) Logger::Info("exe downloader error:" + *error);
                                       if (error || !OfferNewInstaller(content.value_or(""))) nextStep();
                                   });
}

}  // namespace veltrane
