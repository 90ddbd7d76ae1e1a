#pragma once

#include "engine/canvas/text.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/screen.h"
#include "shell/boot/root.h"
#include "shell/client/install.h"
#include "shell/scripting/jvm.h"
#include "support/frames.h"
#include "support/game/tiny_game.h"
#include "support/log_watch.h"
#include "support/pointer/pointer.h"

namespace veltrane::test {

// The tiny game inside the test's own process, on the hand-stepped clock.
class BootedGame : public TinyGame {
protected:
    BootedGame() { Write("scripts/root.js", ""); }

    // Loads the splash scene of what has been shipped, as the client does.
    void Launch(Platform platform = Platform::Desktop) const {
        Application::platform = platform;
        Application::arguments = Command();
        Screen::Resize(200, 100);
        UseDataFolder(data);
        if (platform == Platform::Browser) root::ApplyCommandLine();
        SceneManager::LoadSceneNow(UseInstall(install));
    }

    // Game time passes, for the delayed steps, but too slowly for a transfer to time out.
    [[nodiscard]] static bool BootUntil(const std::function<bool()>& condition) {
        return RunUntil(condition, 0.001);
    }
    [[nodiscard]] static bool BootToScripts() { return BootUntil(&JVM::GetJsEnv); }

    // The text on that object of the loading view or the message box; empty without one.
    static std::string TextOf(const char* name) {
        const GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<Engine::Text>()->GetText() : "";
    }

    // Boots until a box is up, and gives its text.
    static std::string AwaitQuestion() {
        EXPECT_TRUE(BootUntil([] { return !TextOf("Question").empty(); }));
        RunFrames();
        return TextOf("Question");
    }
    static void Answer(bool confirm) { Click(*GameObject::Find(confirm ? "Confirm" : "Cancel")); }
};

inline auto HasLine(const std::string& start) { return testing::Contains(testing::StartsWith(start)); }

}  // namespace veltrane::test
