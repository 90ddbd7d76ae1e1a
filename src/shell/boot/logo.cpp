#include "shell/boot/logo.h"

#include <fmt/format.h>

#include "devtools/console/out_put_panel.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/content_error.h"
#include "engine/content/text_asset.h"
#include "engine/platform/preferences.h"
#include "engine/platform/video/video_display.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"
#include "reflect/class.h"
#include "resources/update/buildin_asset_manager.h"
#include "shell/boot/boot_scene.h"
#include "shell/client/client.h"

namespace veltrane {
namespace {

constexpr float stallSeconds = 3;

}  // namespace

void Logo::Describe(Class<Logo>& type) {
    type.Base<Component>();
    type.Field<&Logo::target>("target", Authored);
}

void Logo::OnFirstFrame() {
    Application::targetFrameRate = 60;
    // Without its window the console still keeps the log, for crash reports, so the game goes on.
    try {
        OutPutPanel::ins().PreLoadUIRes();
    } catch (const std::exception& fault) {
        Logger::Warning(fault.what());
    }
    OutPutPanel::ins().Register();
    BuildinAssetManager::Load();
    if (!BuiltinResources::Load<TextAsset>("splashVideo")) return ChangeScene();
    Prepare();
}

void Logo::Prepare() {
    // First, so that the splash ends even if the rest fails.
    timeoutCheck = true;
    videoStartTimeAt = Time::GetTime();

    auto& display = target->GetGameObject().GetOrAddComponent<VideoDisplay>();
    videoPlayer = GameObject::Create("videoPlayer", &target->GetGameObject()).AddComponent<VideoPlayer>();
    videoPlayer->autoStart = false;
    videoPlayer->audioMuted = Preferences::GetInt("EnableBgm", 1) <= 0;
    videoPlayer->audioVolume = Preferences::GetInt("BgmVolume", 100) / 100.0f;
    videoPlayer->events.Add(
        [self = Handle<Logo>(this)](VideoPlayer&, VideoEventType type, VideoErrorCode code) {
            if (self) self->onEvent(type, code);
        });
    display.player = videoPlayer;
    videoPlayer->OpenMedia("logo.mp4", true);
}

void Logo::OnFrame() {
    if (!timeoutCheck) return;
    const double time = videoPlayer ? videoPlayer->GetTime() : 0;
    if (std::exchange(videoTimeAt, time) != time) {
        videoStartTimeAt = Time::GetTime();
    } else if (Time::GetTime() - videoStartTimeAt > stallSeconds) {
        Logger::Warning("video play timeout");
        timeoutCheck = false;
        OnPlayEnd();
    }
}

void Logo::onEvent(VideoEventType eventType, VideoErrorCode errorCode) {
    Logger::Info("video event:" + NameOf(eventType) + " code" + NameOf(errorCode));
    if (eventType == VideoEventType::FinishedPlaying || eventType == VideoEventType::Error) OnPlayEnd();
}

void Logo::OnPlayEnd() {
    ChangeScene();
    if (videoPlayer) videoPlayer->CloseMedia();
}

void Logo::ChangeScene() {
    Logger::Info("ChangeScene to root");
    // The scene manager would only log a scene that cannot be built, and leave the splash on screen for good;
    // a boot scene without a boot component would leave the player at a bare backdrop, and one with two would
    // run two boots at once.
    try {
        InFilesOf(BuiltinResources::GetFile(), [] { TheBootComponent(SceneManager::Build(bootSceneName)); });
    } catch (const ContentError& fault) {
        return GiveUp(fault.what());
    }
    SceneManager::LoadScene(bootSceneName);
}

}  // namespace veltrane
