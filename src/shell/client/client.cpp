#include "shell/client/client.h"

#include <fmt/format.h>

#include <cstdio>

#include "base/files.h"
#include "base/text.h"
#include "core/config.h"
#include "engine/canvas/widgets/input_field.h"
#include "engine/content/builtin_resources.h"
#include "engine/content/content_error.h"
#include "engine/platform/audio_device.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/main_loop.h"
#include "engine/platform/url_opener.h"
#include "engine/platform/window/sdl_subsystem.h"
#include "engine/platform/window/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/screen.h"
#include "shell/boot/boot_scene.h"
#include "shell/boot/logo.h"
#include "shell/boot/root.h"
#include "shell/client/client_options.h"
#include "shell/client/install.h"
#include "shell/client/signals.h"
#include "ui/overlays/hide_loading_page.h"

namespace veltrane {
namespace {

constexpr int failureStatus = 2;

// Nothing but an enabled Logo leaves the first scene, so without it the client would wait for ever. The boot
// scene is checked as well, before anything of the first scene has started: a boot component in the first
// scene would start a boot of its own before the splash leads on, beside the one that the boot scene runs,
// and one that is not this build's would run a boot that cannot start here.
void RequireWayOn(const std::string& firstScene) {
    InFilesOf(BuiltinResources::GetFile(), [&] {
        TheLogo(GameObject::GetRoots(), firstScene);
        // Built apart, for the look, and kept until the look is over.
        const std::vector<Ref<GameObject>> bootScene = SceneManager::Build(bootSceneName);
        const BootComponent& boot = TheBootComponent(bootScene, GameObject::GetRoots(), firstScene);
        CheckBootPlatform(boot, Application::platform == Platform::Browser);
    });
}

void Play(const ClientOptions& options) {
    Application::platform = options.platform;
    Application::urlOpener = &OpenWithSystem;
    InputFieldBase::clipboardReader = &Clipboard::GetText;
    Screen::Resize(options.width, options.height);
    const std::string firstScene = UseInstall(options.install);
    UseDataFolder(options.data);
    // The browser's boot reads no command line, so the query stands in for that build's own configuration.
    if (options.platform == Platform::Browser) root::ApplyCommandLine();

    if (options.headless) KeepAwayFromDisplay();
    Window* window = options.headless ? nullptr : &Window::Open(game::Config::productName);
    if (window) EnableAudioDevice();
    InFilesOf(BuiltinResources::GetFile(), [&] { SceneManager::LoadSceneNow(firstScene); });
    RequireWayOn(firstScene);
    HideLoadingPage::OnGameLaunch();

    const auto screenshot = RunMainLoop({window, options.frames, options.screenshot.has_value()});
    if (screenshot) WriteFile(*options.screenshot, screenshot->EncodePng());
}

}  // namespace

int RunClient(const std::vector<std::string>& arguments) {
    HandleSignals();
    Application::arguments = arguments;
    bool failed = false;
    try {
        if (const auto options = ClientOptions::Parse(arguments)) Play(*options);
    } catch (const std::exception& fault) {
        GiveUp(fault.what());
        failed = true;
    }
    FrameLoop::Shutdown();
    return failed ? failureStatus : Application::GetExitCode().value_or(0);
}

void GiveUp(const std::string& reason) {
    std::fprintf(stderr, "veltrane: %s\n", ReplaceAll(Trim(reason), "\n", " ").c_str());
    Application::Quit(failureStatus);
}

}  // namespace veltrane
