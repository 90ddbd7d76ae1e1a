/*
 * Drives the browser boot as a chain of callbacks: the first frame leads to the configuration, the
 * language pack, the loading view's files and at last the entry script. A failed download ends in
 * a question to the player, while a missing entry module ends the client. Steps that can be
 * repeated alone are handed to AskToRetry by name.
 */
#include "shell/boot/root_webgl.h"

#include <fmt/format.h>

#include "reflect/class.h"
#include "resources/language/i18n_mgr.h"
#include "script/module_source.h"
#include "shell/boot/loading_view.h"
#include "shell/client/client.h"
#include "shell/scripting/js_loader.h"
#include "shell/scripting/jvm.h"

namespace veltrane {

using I18N::I18NMgr;

namespace {

constexpr char moduleExtension[] = ".js";

}  // namespace

void root_webgl::Describe(Class<root_webgl>& type) { type.Base<BootComponent>(); }

void root_webgl::OnFirstFrame() {
    AttachServices();
    CheckCleanOver();
}

void root_webgl::StartGame() {
    I18NMgr::Init();
    CheckNecessaryAsset();
}

void root_webgl::onGetConfig(Failure error) {
    if (!error) return LoadI18NFile();
    Logger::Warning("加载更新列表失败：" + *error);
    AskToRetry("加载更新列表失败，是否重试", "CheckNecessaryAsset");
}

void root_webgl::OnSetLang(Failure error) {
    if (error) {
        Logger::Error("加载语言包出错：" + *error);
        // The books go before the retry, so that LoadI18NFile does not start on top of what the
        // failed round left.
        I18NMgr::ClearBooks();
        return AskToRetry("加载启动画面失败，是否重试", "LoadI18NFile");
    }
    Logger::Info("加载语言包成功");
    ResLoader::BeginAssetRequest(
        *ResLoader::CreateAssetsRequest(AssetPriority::High1, LoadingView::ChooseFiles()),
        Then(&root_webgl::OnCheckEnd));
}

void root_webgl::OnCheckEnd(AssetRequest& request) {
    if (const auto error = request.GetError()) {
        Logger::Warning("加载启动画面出错：" + *error);
        return Ask("加载启动画面失败，请重试", Then(&root_webgl::onConfirmDownload));
    }
    Logger::Info("初始化LoadingView");
    LoadingView::Show(*this);
    // Here the modules are files of the install, which no server can mend.
    JSLoader scripts("", moduleExtension);
    // Looked up before an environment exists, so that a missing module gives one line and status 2
    // rather than a failure inside JVM::Init. The loader has the same empty root and extension
    // that InitBrowserEnv passes on, so both look at the same file.
    if (!FindEntryModule(scripts, RootScript)) {
        return GiveUp(
            fmt::format(R"({} has no entry module "{}" ({}), which RootScript of the boot scene names)",
                        JSLoader::GetPlainFolder().string(), RootScript, scripts.GetFullPath(RootScript)));
    }
    Logger::Info("执行JS...");
    JVM::InitBrowserEnv(RootScript, moduleExtension, debugPort);
}

// A page cannot quit, so either answer starts over.
void root_webgl::onConfirmDownload(bool) { CallLater("ReLoad", retryDelay); }

}  // namespace veltrane
