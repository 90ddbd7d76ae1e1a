/*
 * Holds the script environment in use and forwards ticks and memory hints to it. Init builds an
 * environment, makes it current, finishes its registrations and then runs the entry module. An
 * environment that is replaced is set aside rather than disposed of, and the shutdown stage
 * disposes of those that are left. With no current environment the forwarding calls do nothing.
 */
#include "shell/scripting/jvm.h"

#include <fmt/format.h>

#include <vector>

#include "base/never_destroyed.h"
#include "engine/platform/video/video_player.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/key_code.h"
#include "engine/scene/scene_manager.h"
#include "net/event_socket/socket_exception.h"
#include "reflect/class.h"
#include "resources/loader/asset_request.h"
#include "resources/loader/download_request.h"
#include "resources/loader/url_asset.h"
#include "resources/transfer/better_www.h"
#include "shell/scripting/class_registers.h"
#include "shell/scripting/js_loader.h"

namespace veltrane {
namespace {

struct Environments {
    Environments() {
        // Registered when the object is first used. The captured pointer stays valid because the
        // object is never destroyed.
        FrameLoop::Add(Stage::Shutdown, [this] {
            JVM::Destroy();
            // The list is emptied before the loop, so a change to it while an environment is being
            // disposed of cannot disturb the iteration.
            for (const auto& environment : std::exchange(replaced, {})) environment->Dispose();
        });
    }

    Ref<ScriptEnvironment> current;
    std::vector<Ref<ScriptEnvironment>> replaced;  // no longer ticked, but their delegates still work
};

// A copy, because a script may replace the environment that is running it.
Ref<ScriptEnvironment> Current() { return NeverDestroyed<Environments>().current; }

// The comma fold runs from left to right, so the callbacks are declared in the order in which they
// are written.
template <class... Functions>
void Declare(ScriptEnvironment& environment) {
    (environment.DeclareCallback(signatureOf<Functions>), ...);
}

// The callbacks that native code may be handed by scripts, in the order that the game's scripts expect.
// Those over tasks, parallel loops and asynchronous operations are left out, because the engine layer has
// none of them to pass.
// clang-format off
void DeclareCallbacks(ScriptEnvironment& environment) {
    Declare<void(AssetRequest&), void(BetterWWW&), void(DownloadRequest&), void(SocketException&),
            void(GameObject*, float, float, float), void(KeyCode),
            void(Scene), void(Scene, LoadSceneMode), void(Scene, Scene),
            void(Vector2), void(UrlAssetRequest&), void(bool), void(uint8_t), void(Bytes),
            void(float), void(float, float), void(float, std::string), void(std::vector<float>),
            void(int32_t), void(std::string), void(std::string, std::string), void(uint64_t),
            void(VideoPlayer&, VideoEventType, VideoErrorCode), void(VideoPlayer&, int64_t),
            char16_t(std::string, int32_t, char16_t)>(environment);
}
// clang-format on

}  // namespace

void JVM::Describe(Class<JVM>& type) {
    type.Method<&InitBrowserEnv>("InitBrowserEnv", {"entryName", "fileExt", "debugPort"});
    type.Method<&Init>("Init", {"basePath", "entryName", "fileExt", "debugPort"});
    type.Method<&Tick>("Tick");
    type.Method<&IdleNotificationDeadline>("IdleNotificationDeadline", {"seconds"});
    type.Method<&LowMemoryNotification>("LowMemoryNotification");
    type.Method<&RequestMinorGarbageCollectionForTesting>("RequestMinorGarbageCollectionForTesting");
    type.Method<&RequestFullGarbageCollectionForTesting>("RequestFullGarbageCollectionForTesting");
    type.Method<&Destroy>("Destroy");
    type.Property<&GetJsEnv, &SetJsEnv>("JsEnv");
}

void JVM::Init(const std::string& basePath, const std::string& entryName, const std::string& fileExt,
               int32_t debugPort) {
    const auto environment = Make<ScriptEnvironment>(std::make_unique<JSLoader>(basePath, fileExt), debugPort,
                                                     &AutoStaticCodeRegister::Register);
    // Current before the entry runs, so a script that asks for JsEnv gets the environment it runs
    // in. The local reference keeps that one alive even if the script destroys the current
    // environment.
    SetJsEnv(environment.Get());
    CustomStaticCodeRegister::Register(*environment);
    Logger::Info(fmt::format("{} backend: {}, entry: {}", ScriptEnvironment::backendName,
                             ScriptEnvironment::backendNumber, entryName));
    DeclareCallbacks(*environment);
    // As an import from the root: the loader gives the name its extension, which the entry may have already.
    environment->ExecuteModule(entryName);
}

void JVM::InitBrowserEnv(const std::string& entryName, const std::string& fileExt, int32_t debugPort) {
    // The empty base path is what turns JSLoader to the plain files.
    Init("", entryName, fileExt, debugPort);
}

void JVM::Tick() {
    // The local reference lasts through the call, so a script may replace or destroy the current
    // environment during its own tick. The forwarding functions that follow rely on the same.
    if (const auto environment = Current()) environment->Tick();
}

void JVM::IdleNotificationDeadline(double seconds) {
    if (const auto environment = Current()) environment->IdleNotificationDeadline(seconds);
}

void JVM::LowMemoryNotification() {
    if (const auto environment = Current()) environment->LowMemoryNotification();
}

void JVM::RequestMinorGarbageCollectionForTesting() {
    if (const auto environment = Current()) environment->RequestMinorGarbageCollectionForTesting();
}

void JVM::RequestFullGarbageCollectionForTesting() {
    if (const auto environment = Current()) environment->RequestFullGarbageCollectionForTesting();
}

void JVM::Destroy() {
    // Cleared before Dispose(), so whatever runs during it finds no current environment, and a
    // second call returns at once. Replaced environments stay until shutdown.
    const auto environment = std::exchange(NeverDestroyed<Environments>().current, nullptr);
    if (!environment) return;
    Logger::Info("Dispose JsEnv");
    environment->Dispose();
}

// The caller gets a plain pointer that owns nothing, and null while no environment is current.
ScriptEnvironment* JVM::GetJsEnv() { return Current().Get(); }

void JVM::SetJsEnv(ScriptEnvironment* environment) {
    Environments& environments = NeverDestroyed<Environments>();
    const auto previous = std::exchange(environments.current, environment);
    // With A current, setting B leaves B current and {A} replaced. Setting A again first adds B,
    // then the erase takes A out, which leaves {B}. Setting the one that is already current adds
    // and removes it, so the current environment is never in the list as well.
    if (previous) environments.replaced.push_back(previous);
    std::erase(environments.replaced, environments.current);
}

}  // namespace veltrane
