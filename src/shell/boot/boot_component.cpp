/*
 * Drives the start of the game from a scene component and passes engine events on to the SDK, the
 * scripts and the timers. Boot steps can be repeated later by name, through CallLater or after a
 * question through AskToRetry. Frames and fixed steps run their callbacks in profiled, guarded
 * sections, and an SDK message of type DESTROY ends in Shutdown.
 */
#include "shell/boot/boot_component.h"

#include <re2/re2.h>

#include "base/text.h"
#include "devtools/console/out_put_panel.h"
#include "devtools/crash/orb_crash_agent.h"
#include "devtools/profiler.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"
#include "net/socket_manager.h"
#include "reflect/class.h"
#include "resources/catalogue/asset_caching.h"
#include "resources/language/i18n_mgr.h"
#include "resources/res_loader.h"
#include "resources/update/buildin_asset_manager.h"
#include "shell/scripting/jvm.h"
#include "shell/sdk/system_sdk.h"
#include "ui/message_box/fixed_message_box.h"

namespace veltrane {

using I18N::I18NMgr;

void BootComponent::Describe(Class<BootComponent>& type) {
    type.Base<Component>();
    type.Field<&BootComponent::RootScript>("RootScript", Authored);
    type.Field<&BootComponent::debugPort>("debugPort", Authored);
    type.Method<&BootComponent::onSdkMessage>("onSdkMessage", {"msgJson"}, ByName);
    // CheckCleanOver passes its own name to CallLater as a string, so a rename must change both
    // places.
    type.Method<&BootComponent::CheckCleanOver>("CheckCleanOver", ByName);
    type.Method<&BootComponent::CheckNecessaryAsset>("CheckNecessaryAsset", ByName);
    type.Method<&BootComponent::LoadI18NFile>("LoadI18NFile", ByName);
    type.Method<&BootComponent::ReLoad>("ReLoad", ByName);
}

int32_t BootComponent::GetMsgType(const std::string& msg) {
    static const RE2 msgTypeRe(R"("msgtype"\s*:\s*(\d+))");
    std::string digits;
    // A text without an unquoted number after "msgtype" counts as type 0. {"msgtype": 7} gives 7,
    // and digits beyond 32 bits end in the error below.
    if (!RE2::PartialMatch(msg, msgTypeRe, &digits)) return 0;
    if (const auto type = ParseInt32(digits)) return *type;
    throw Error("the message type " + digits + " is too large");
}

void BootComponent::onSdkMessage(const std::string& msgJson) {
    const int32_t type = GetMsgType(msgJson);
    if (SystemSDK::onMessage) OnMessageForScripts();
    SystemSDK::onMessage(msgJson);
    SystemSDK::onCsMessage(type, msgJson);
    // Comes last, so that the handlers above still get the message before the scripts and services
    // go.
    if (type == SdkMsgType::DESTROY) Shutdown();
}

void BootComponent::AskToRetry(const std::string& question, const char* step) {
    // The answer may come after the component is gone, so it holds a handle and tests it. `step`
    // is kept as a bare pointer and must outlive the question, as a string literal does.
    Ask(question, [self = Handle<BootComponent>(this), step](bool confirm) {
        if (!confirm) return Application::Quit();
        if (self) self->CallLater(step, retryDelay);
    });
}

void BootComponent::Ask(const std::string& question, Callback<void(bool)> answer) {
    // Questions that cannot be shown wait twice as long each time up to this limit: after 40000 ms
    // the next pause is 60000, not 80000. A box that is shown resets the pause.
    constexpr int32_t longestPauseMs = 60'000;
    if (FixedMessageBox::Show(I18NMgr::Translate(question), answer)) {
        unansweredPauseMs = firstUnansweredPauseMs;
        return;
    }
    // Nobody can answer, so yes is taken, each time a while later: a release whose boot files are bad must
    // not be fetched every few seconds for good.
    Make<Timer>(std::exchange(unansweredPauseMs, std::min(unansweredPauseMs * 2, longestPauseMs)), 1,
                [answer] { answer(true); });
}

void BootComponent::AttachServices() {
    GetGameObject().AddComponent<Infra::Socket::SocketManager>();
    GetGameObject().AddComponent<ResLoader>();
    ResLoader::garbageCollector = &JVM::RequestFullGarbageCollectionForTesting;
    OrbCrashAgent::EnableExceptionHandler();
}

void BootComponent::CheckCleanOver() {
    // While cleaning goes on, the step books itself again after retryDelay, and the game starts at
    // the first call that finds it over.
    if (ResLoader::IsCleaning()) return CallLater("CheckCleanOver", retryDelay);
    StartGame();
}

void BootComponent::CheckNecessaryAsset() {
    ResLoader::LoadConfig(false, Then(&BootComponent::onGetConfig), Then(&BootComponent::onUpdateProgress));
}

void BootComponent::LoadI18NFile() { I18NMgr::LoadI18NFile(Then(&BootComponent::OnSetLang)); }

void BootComponent::ReLoad() {
    ResLoader::clearAllAssetsOnLoad = true;
    AssetCaching::CloseCatalogueFile();
    BuildinAssetManager::Reload();
    I18NMgr::ClearBooks();
    SceneManager::LoadScene("root");
}

void BootComponent::OnFrame() {
    HandleQuitKey();
    RunSection("Update", [] { SystemSDK::onUpdate(); });
    OutPutPanel::ins().Update();
}

void BootComponent::OnFixedStep() {
    RunSection("FixedStep", [this] {
        JVM::Tick();
        TimerContainer::Shared().Update();
        HandleQuitKey();
    });
    OrbCrashAgent::Check();
}

// A script that throws every time must not keep the console shut and its own report unsent.
template <class Work>
void BootComponent::RunSection(std::string_view name, Work work) {
    Game::Profiler::ins().Push(name);
    Guarded(work, this);
    Game::Profiler::ins().Pop();
}

void BootComponent::OnPause(bool paused) { SystemSDK::onApplicationPause(paused); }

// The first fixed step of the frame hands the press over, or the frame itself when it has none.
void BootComponent::HandleQuitKey() {
    // With three fixed steps in frame 120, the first finds an older number and reads the key, and
    // the other two and OnFrame find 120 and leave it.
    const bool isNewFrame = std::exchange(quitKeyFrame, Time::GetFrameCount()) != Time::GetFrameCount();
    if (isNewFrame && Input::GetKeyDown(KeyCode::Escape)) SystemSDK::onPressQuitKey();
}

void BootComponent::Shutdown() {
    SystemSDK::Destroy();
    AssetCaching::CloseCatalogueFile();
    I18NMgr::ClearBooks();
    TimerContainer::Shared().Clear();
    // The scripts go last, after the SDK and the timers, whose callbacks may lead into them.
    JVM::Destroy();
}

}  // namespace veltrane
