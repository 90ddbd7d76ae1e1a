/*
 * Checks what reaches the scripts and native handlers once the game has booted: frames, fixed
 * steps, keys, pauses, socket reports and messages sent to the root object. Tests that need
 * scripts write them before Boot, which ships and launches the game; native handlers are set
 * afterwards. Many then compare the whole information log in order, so a missing, repeated or
 * misplaced call shows up as a wrong line. Message type 13 gets special attention because it shuts
 * the script environment down.
 */
#include <fmt/format.h>

#include "booted_game.h"
#include "engine/scene/frame_loop.h"
#include "net/tcp_web_socket.h"
#include "resources/language/i18n_mgr.h"
#include "shell/sdk/system_sdk.h"
#include "support/sockets/peer.h"

namespace veltrane::test {
namespace {

using namespace testing;

struct Drivers : BootedGame {
    void Boot(Platform platform = Platform::Desktop) {
        Ship();
        Launch(platform);
        ASSERT_TRUE(BootToScripts());
        // The lines logged during the boot are dropped, so that tests can compare the log exactly.
        TakeInfos();
    }

    // The message takes the path by name through the root object of the scene, so the game must
    // have booted first.
    static void Send(const std::string& message) {
        GameObject::Find("root")->CallByName("onSdkMessage", message);
    }
};

TEST_F(Drivers, EachEscapePressArrivesOnceWhateverTheNumberOfFixedSteps) {
    Boot();
    PressKey(KeyCode::Escape);
    // With no handler set, the quit key must not end the game by itself.
    EXPECT_FALSE(Application::GetExitCode());

    int presses = 0;
    SystemSDK::onPressQuitKey = [&] { ++presses; };
    // A frame that lasts 0 fixed steps must still deliver the press, and one that lasts 5 must not
    // deliver it five times.
    for (const int steps : {0, 1, 2, 0, 5}) {
        Input::FeedKey(KeyCode::Escape, true);
        RunFrames(1, steps * Time::fixedStep);
        EXPECT_EQ(presses, 1) << steps;
        // The key stays down for two more frames, which must not count as further presses. The
        // exchange below checks this after the release too, and resets the count for the next
        // round.
        RunFrames(2);
        Input::FeedKey(KeyCode::Escape, false);
        RunFrames(2);
        EXPECT_EQ(std::exchange(presses, 0), 1) << steps;
    }
}

TEST_F(Drivers, ScriptsHearOfFramesKeysAndPauses) {
    Write("scripts/root.js", R"(
        const { SystemSDK } = Native;
        SystemSDK.onKeyDown = (key) => console.log("key", key == Native.Engine.KeyCode.Space);
        SystemSDK.onApplicationPause = (paused) => {
            console.log("paused", paused);
            SystemSDK.onUpdate = paused ? () => console.log("frame") : null;
        };)");
    Boot();
    Input::FeedKey(KeyCode::Space, true);
    // The typed character accompanies the key, and the key is held for three frames, yet the
    // scripts must hear of it once.
    Input::FeedText(" ");
    RunFrames(3);
    Input::FeedKey(KeyCode::Space, false);
    RunFrames();
    // The script sets its frame handler only while paused, so the two "frame" lines show that
    // frames still reach it during a pause.
    FrameLoop::SetPaused(true);
    RunFrames(2);
    FrameLoop::SetPaused(false);
    EXPECT_THAT(TakeInfos(), ElementsAre("key true", "paused true", "frame", "frame", "paused false"));
}

TEST_F(Drivers, FixedStepRunsScriptsThenTimersThenTheQuitKeyThenSocketReports) {
    Write("scripts/root.js", R"(
        Native.SystemSDK.onUpdate = () => console.log("frame");
        Native.SystemSDK.onPressQuitKey = () => console.log("quit key");
        new Native.Timer(1, 1, () => console.log("timer"));
        setTimeout(() => console.log("script"));)");
    Boot();
    Listener listener;
    listener.Refuse();
    const auto socket = Make<Net::TcpWebSocket>(listener.Address());
    socket->onerror.Add([](const std::string&) { Logger::Info("socket"); });
    ASSERT_TRUE(RunUntil([&] { return socket->GetState() == Net::SocketState::error; }));
    // This drops what the wait has logged. The timeout callback runs once, so its line below shows
    // that the wait did not use it up, just as the socket's error was still unreported.
    TakeInfos();

    Input::FeedKey(KeyCode::Escape, true);
    RunFrames();
    // The first four lines come from the fixed step, in its order; "frame" follows because the
    // update handler runs after it.
    EXPECT_THAT(TakeInfos(), ElementsAre("script", "timer", "quit key", "socket", "frame"));
}

TEST(MessageType, IsTheFirstPlainNumberUnderItsKey) {
    // A result of 0 means that no type was found. The text is searched and not parsed as a tree,
    // so the nested 1 wins over the outer 13. Space and line breaks around the colon are accepted,
    // while quotes, a minus sign or other capitals are not.
    const std::pair<const char*, int32_t> cases[] = {
        {R"({"msgtype":13})", 13},
        {"{\"a\": 1, \"msgtype\" :\n 7}", 7},
        {R"({"msgtype":"13"})", 0},
        {R"({"inner": {"msgtype": 1}, "msgtype": 13})", 1},
        {R"({"msgtype":-13})", 0},
        {R"({"MsgType": 13})", 0},
        {"", 0},
    };
    for (const auto& [message, type] : cases) EXPECT_EQ(root::GetMsgType(message), type) << message;
}

TEST_F(Drivers, MessageWithATooLargeTypeReachesNobody) {
    Boot();
    SystemSDK::onMessage = [](const std::string&) { ADD_FAILURE(); };
    Send(R"({"msgtype": 4294967309})");  // 13 in its low bits
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("too large")));
    // Cut to 32 bits, the type would be 4294967309 - 4294967296 = 13 and shut the scripts down, so
    // a living environment shows that it was not cut.
    EXPECT_TRUE(JVM::GetJsEnv());
}

TEST_F(Drivers, Message13ShutsDownInOrderAndOnlyOnce) {
    Boot();
    Listener listener;
    const auto socket = Make<Net::TcpWebSocket>(listener.Address());
    socket->onclose.Add([] { ADD_FAILURE() << "a shutdown calls no close handler"; });
    const auto timer = Make<Timer>(1000, 0, nullptr);
    // Logs the moment with the names of whatever is still alive, so a name disappears from the
    // lines once its owner has been shut down.
    const auto tell = [&](const char* moment) {
        Logger::Info(
            fmt::format("{}:{}{}{}", moment, socket->GetState() == Net::SocketState::closed ? "" : " socket",
                        I18N::I18NMgr::IsLangFileLoaded() ? " language" : "", timer->Dead ? "" : " timer"));
    };
    SystemSDK::onMessage = [&](const std::string&) { tell("message"); };
    SystemSDK::onCsMessage = [](int32_t type, const std::string&) { Logger::Info(std::to_string(type)); };
    SystemSDK::onDestroy = [&] { tell("destroy"); };

    Send(R"({"msgtype": 13})");
    tell("after");
    RunFrames(2);
    // Destroying the root after the message must not run the shutdown again, so it may add no
    // line.
    GameObject::Find("root")->DestroyNow();
    // The socket is closed before the destroy handler runs, while the language and the timer are
    // still there for it; after the message all three are gone.
    EXPECT_THAT(TakeInfos(), ElementsAre("message: socket language timer", "13", "destroy: language timer",
                                         "Dispose JsEnv", "after:"));
}

TEST_F(Drivers, BrowserPassesOnEscapeAndMessagesButNoOtherKey) {
    Write("scripts/root.js", R"(
        Native.SystemSDK.onKeyDown = () => console.log("key");
        Native.SystemSDK.onPressQuitKey = () => console.log("quit key");
        Native.SystemSDK.onMessage = (json) => console.log(json);)");
    Boot(Platform::Browser);
    PressKey(KeyCode::Escape);
    Send(R"({"msgtype": 13})");
    // The list is exact, so the Escape press may not reach the key handler as well, which would
    // log "key". The scripts get the message before its type 13 disposes of their environment.
    EXPECT_THAT(TakeInfos(), ElementsAre("quit key", "Send to ts", R"({"msgtype": 13})", "Dispose JsEnv"));
}

}  // namespace
}  // namespace veltrane::test
