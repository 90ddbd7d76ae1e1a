#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/timer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/input.h"

namespace veltrane {

// What the boot components `root` and `root_webgl` share: the heartbeat of the running client, the entry
// for SDK messages, the shutdown, and the steps that their chains have in common.
class BootComponent : public Component {
public:
    static void Describe(Class<BootComponent>& type);

    // The number under the first "msgtype" in the text, or 0. Throws when it is too large.
    static int32_t GetMsgType(const std::string& msg);
    // Called by name from the platform's SDK layer.
    void onSdkMessage(const std::string& msgJson);

    std::string RootScript = "root";  // the entry module
    int32_t debugPort = -1;

    static constexpr int32_t firstUnansweredPauseMs = 2000;
    // Before yes is taken for a question that no box could show.
    static inline int32_t unansweredPauseMs = firstUnansweredPauseMs;

protected:
    using Failure = const std::optional<std::string>&;

    static constexpr float retryDelay = 0.1f;

    BootComponent() = default;

    // A callback that goes on with a step, unless the boot scene has been left by then.
    template <class Self, class... Args>
    auto Then(void (Self::*step)(Args...)) {
        return [self = Handle<Self>(static_cast<Self*>(this)), step](Args... args) {
            if (self) (*self.*step)(args...);
        };
    }

    // Shows the question in the message box. Yes runs the step of that name again, no quits.
    void AskToRetry(const std::string& question, const char* step);
    // Calls `answer` with true after a pause when there is no message box yet to ask with. The pause grows
    // with each question in a row that could not be shown, up to a minute.
    static void Ask(const std::string& question, Callback<void(bool)> answer);

    void AttachServices();
    // Goes on with StartGame once the resource loader has cleaned up.
    void CheckCleanOver();
    virtual void StartGame() = 0;
    // Fetches the remote configuration and then the language pack, and goes on with OnSetLang.
    void CheckNecessaryAsset();
    virtual void onUpdateProgress(float /*progress*/) {}
    virtual void onGetConfig(Failure error) = 0;
    void LoadI18NFile();
    virtual void OnSetLang(Failure error) = 0;
    // Starts over from the catalogue that ships with the install.
    void ReLoad();

    void OnFixedStep() override;
    virtual void OnMessageForScripts() {}
    // Safe to repeat: a DESTROY message runs it, and the component's destruction again.
    virtual void Shutdown();

private:
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnDestroy() override { Shutdown(); }

    template <class Work>
    void RunSection(std::string_view name, Work work);
    void HandleQuitKey();

    int32_t quitKeyFrame = 0;  // the last frame whose Escape key has been looked at
};

}  // namespace veltrane
