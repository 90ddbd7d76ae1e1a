#include "shell/boot/root.h"

#include <fmt/format.h>

#include "base/text.h"
#include "core/command_query.h"
#include "core/config.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"
#include "net/tcp_web_socket_mgr.h"
#include "reflect/class.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/language/i18n_mgr.h"
#include "resources/update/buildin_asset_manager.h"
#include "script/module_source.h"
#include "shell/boot/exe_dwonloader.h"
#include "shell/boot/loading_view.h"
#include "shell/boot/root_webgl.h"
#include "shell/client/client.h"
#include "shell/scripting/js_loader.h"
#include "shell/scripting/jvm.h"
#include "shell/sdk/mem_value_register.h"
#include "shell/sdk/system_sdk.h"

namespace veltrane {
namespace {

using game::Config;
using I18N::I18NMgr;

constexpr float reloadDelay = 0.5f;
constexpr int32_t progressPeriodMs = 30;

// Starting over mends a damaged cache at the first try, so a step that fails this many times in a row fails
// for its files themselves.
constexpr int32_t maxFutileLoads = 3;
// Loads of the loading view from the install that failed in a row.
int32_t futileViewLoads = 0;
// Files of the loading view that the server sent, each with its hash, and how many rounds in a row they did
// not open. Loading the install's view in between does not reset it, since the server sends the same files
// again.
struct FutileView {
    std::string files;
    int32_t rounds = 0;
};
FutileView futileView;
// Given up for the install's own view, and the names of those among them that do not open.
std::string givenUpViewFiles, givenUpNames;
// Downloads of new files of the loading view that failed in a row.
int32_t futileViewDownloads = 0;
// Rounds of the script step in a row that left no scripts to run: the download failed, or a bundle did not
// load. Downloading again does not reset it, since a server may send the same bad files every time.
int32_t futileLoads = 0;
bool hasFetchedScripts = false;  // in those rounds

// The files of the loading view in the catalogue in use, with their hashes.
std::string ChooseViewFiles() {
    std::string files;
    for (const std::string& path : LoadingView::ChooseFiles())
        files += ResLoader::GetAssetServerPath(path).value_or(path) + "\n";
    return files;
}

// Those that the server sent and that did not open, which are no longer flagged as downloaded.
std::string NameFailedViewFiles() {
    std::string names;
    for (const std::string& path : LoadingView::ChooseFiles()) {
        if (ResLoader::IsDownloaded(path)) continue;
        names += (names.empty() ? "" : ", ") + ResLoader::GetNewPathExt(path).value();
    }
    return names;
}

}  // namespace

void root::Describe(Class<root>& type) {
    type.Base<BootComponent>();
    type.Method<&root::CheckDecompress>("CheckDecompress", ByName);
    type.Method<&root::OnCheckStart>("OnCheckStart", ByName);
    type.Method<&root::CheckScriptUpdate>("CheckScriptUpdate", ByName);
}

void root::ApplyCommandLine() {
    CommandQuery::parse();
    const std::string url = CommandQuery::getValue("res_url"), game = CommandQuery::getValue("game_id");
    if (url.empty() != game.empty()) {
        Logger::Warning(
            fmt::format("[from line cmd set] {} is ignored: res_url and game_id are taken only together",
                        url.empty() ? "game_id=" + game : "res_url=" + url));
    }
    if (url.empty() || game.empty()) return;
    AssetCaching::ChangeUrl(url);
    Config::gameid = ParseInt32(game).value_or(Config::gameid);
    Logger::Info(
        fmt::format("[from line cmd set] resUrl:{}, gameId:{}", Config::remoteResUrl, Config::gameid));
}

void root::OnFirstFrame() {
    if (Application::platform == Platform::Browser) return HandOverToBrowserVariant();
    ApplyCommandLine();
    AttachServices();
    BuildinAssetManager::Load();
    CheckDecompress();
}

void root::CheckDecompress() {
    if (BuildinAssetManager::failure) return GiveUp(*BuildinAssetManager::failure);
    if (!BuildinAssetManager::isReady) return CallLater("CheckDecompress", retryDelay);
    CheckCleanOver();
}

void root::StartGame() { ResLoader::LoadConfig(true, Then(&root::onLoadConfigLocal), nullptr); }

void root::onLoadConfigLocal(Failure error) {
    if (error) {
        Logger::Warning("load config error：" + *error);
        return CallLater("ReLoad", reloadDelay);
    }
    I18NMgr::Init();
    const auto files = LoadingView::ChooseFiles();
    if (LoadingView::Exists()) return CheckApkDownLoad();
    ResLoader::BeginAssetRequest(*ResLoader::CreateAssetsRequest(AssetPriority::High1, files),
                                 Then(&root::onLoadLoadingView));
}

void root::onLoadLoadingView(AssetRequest& request) {
    if (const auto error = request.GetError()) {
        Logger::Warning(*error);
        const auto isShipped = [](const std::string& path) {
            return ResLoader::IsAssetInStreamingAssets(path);
        };
        if (!std::ranges::all_of(LoadingView::ChooseFiles(), isShipped)) {
            // Starting over shows the install's own view, and then fetches the same files again.
            const std::string served = ChooseViewFiles();
            futileView = {served, futileView.files == served ? futileView.rounds + 1 : 1};
            if (futileView.rounds == maxFutileLoads) {
                givenUpViewFiles = std::exchange(futileView, {}).files;
                givenUpNames = NameFailedViewFiles();
            }
            return CallLater("ReLoad", reloadDelay);
        }
        if (++futileViewLoads == maxFutileLoads)
            return GiveUp("cannot load the loading view, its picture or the message box: " + *error);
        return CallLater("ReLoad", reloadDelay);
    }
    futileViewLoads = 0;
    LoadingView::Show(*this);
    CheckApkDownLoad();
}

void root::CheckApkDownLoad() {
    LoadingView::SetText("请稍候，正在进入游戏...");
    if (MemValueRegister::GetBool("skipcheckdownload") || Application::platform != Platform::Desktop) {
        return CheckNecessaryAsset();
    }
    ExeDwonloader::CheckDownload(Then(&root::CheckNecessaryAsset));
}

void root::onUpdateProgress(float progress) {
    const bool isIos = Application::platform == Platform::Ios;
    LoadingView::SetText(isIos ? "请稍后,正在读取本地场景资源中...." : "请稍候，正在进入游戏({0}%)",
                         progress);
}

void root::onGetConfig(Failure error) {
    if (!error) return LoadI18NFile();
    Logger::Warning("load update list failed：" + *error);
    AskToRetry("加载更新列表失败，是否重试", "CheckNecessaryAsset");
}

void root::OnSetLang(Failure error) {
    if (!error) return OnCheckStart();
    Logger::Warning("load lang failed：" + *error);
    I18NMgr::ClearBooks();
    AskToRetry("加载启动画面失败，是否重试", "LoadI18NFile");
}

void root::OnCheckStart() {
    if (!givenUpViewFiles.empty() && ChooseViewFiles() == givenUpViewFiles) {
        Logger::Warning(fmt::format(
            "load loading view failed：{} did not open in {} rounds, so the install's own view is shown",
            givenUpNames, maxFutileLoads));
        // Yes fetches the catalogue again, even under the same version, which the server may have mended.
        AssetCaching::RetireCatalogue();
        return AskToRetry("加载启动画面失败，是否重试", "CheckNecessaryAsset");
    }
    Download(LoadingView::ChooseFiles(), "请稍候，正在加载启动画面({0}%)", &root::OnCheckEnd);
}

void root::OnCheckEnd(DownloadRequest& request) {
    if (const auto error = request.GetError()) {
        Logger::Warning("load loading view failed：" + *error);
        const bool isGivenUp = IsLastFutileRound(futileViewDownloads);
        return AskToRetry("加载启动画面失败，是否重试", isGivenUp ? "CheckNecessaryAsset" : "OnCheckStart");
    }
    futileViewDownloads = 0;
    if (request.GetMaxCount() <= 0) return CheckScriptUpdate();

    // The view on screen is out of date: start over with the new files.
    LoadingView::Discard();
    ResLoader::clearAllAssetsOnLoad = true;
    SceneManager::LoadScene("root");
}

void root::CheckScriptUpdate() {
    tsbyteList = ResLoader::GetAssetBundleNameList(ResLoader::Names{std::string(scriptFolder) + "/"}).value();
    Download(tsbyteList, "请稍候，正在加载启动文件({0}%)", &root::LoadScript);
}

void root::LoadScript(DownloadRequest& request) {
    if (const auto error = request.GetError()) {
        Logger::Warning("load launch files error：" + *error);
        if (!IsLastFutileRound(futileLoads))
            return AskToRetry("加载启动文件失败，是否重试", "CheckScriptUpdate");
        hasFetchedScripts = false;
        return AskToRetry("加载启动文件失败，是否重试", "CheckNecessaryAsset");
    }
    if (request.GetMaxCount() > 0) hasFetchedScripts = true;
    ResLoader::BeginAssetRequest(
        *ResLoader::CreateAssetsRequest(AssetPriority::High1, std::exchange(tsbyteList, {})),
        Then(&root::onLoadScript));
}

void root::onLoadScript(AssetRequest& request) {
    if (const auto error = request.GetError()) {
        Logger::Warning("load tsbytes failed：" + *error);
        // The failed load has unmarked the damaged bundle, so this fetches it again.
        if (!IsLastFutileRound(futileLoads)) return CheckScriptUpdate();
        if (!std::exchange(hasFetchedScripts, false))
            return GiveUp("cannot load the install's scripts: " + *error);
        return AskToRetry("加载启动文件失败，是否重试", "CheckNecessaryAsset");
    }
    futileLoads = 0;
    hasFetchedScripts = false;
    JSLoader scripts(scriptFolder, scriptExtension);
    if (!FindEntryModule(scripts, RootScript)) {
        Logger::Warning(fmt::format(
            R"(the published scripts have no entry module "{}" ({}), which RootScript of the boot scene names)",
            RootScript, scripts.GetFullPath(RootScript)));
        // The scripts that are here will not change, so the retry asks the server for a new release first.
        return AskToRetry("加载启动文件失败，是否重试", "CheckNecessaryAsset");
    }
    JVM::Init(scriptFolder, RootScript, scriptExtension, debugPort);
}

// After the last round the files that the catalogue in use names are given up, and so is the catalogue: the
// next update fetches it again even under the same version, which the server may have mended.
bool root::IsLastFutileRound(int32_t& rounds) {
    if (++rounds < maxFutileLoads) return false;
    rounds = 0;
    AssetCaching::RetireCatalogue();
    return true;
}

void root::Download(const std::vector<std::string>& paths, const char* waitingText,
                    void (root::*next)(DownloadRequest&)) {
    const Ref<DownloadRequest> updateRequest =
        ResLoader::CreateDownloadRequest(AssetPriority::High1, paths, false);
    Ref<Timer> updateTimer;
    if (updateRequest->GetMaxCount() > 0) {
        updateTimer = Make<Timer>(progressPeriodMs, 0,
                                  [=] { LoadingView::SetText(waitingText, updateRequest->GetProgress()); });
    }
    ResLoader::BeginDownloadRequest(*updateRequest,
                                    [updateTimer, goOn = Then(next)](DownloadRequest& request) {
                                        if (updateTimer) updateTimer->Stop();
                                        goOn(request);
                                    });
}

// One boot scene serves every platform.
void root::HandOverToBrowserVariant() {
    GameObject& object = GetGameObject();
    DestroyNow();
    auto& variant = object.GetOrAddComponent<root_webgl>();
    variant.RootScript = RootScript;
    variant.debugPort = debugPort;
}

void root::OnFixedStep() {
    BootComponent::OnFixedStep();
    Net::TcpWebSocketMgr::ins().Update();
}

void root::OnGui(const GuiEvent& event) {
    if (event.type == GuiEvent::KeyDown && !event.repeat && event.keyCode != KeyCode::None) {
        SystemSDK::onKeyDown(event.keyCode);
    }
}

void root::Shutdown() {
    Net::TcpWebSocketMgr::ins().Destroy();
    BootComponent::Shutdown();
}

}  // namespace veltrane
