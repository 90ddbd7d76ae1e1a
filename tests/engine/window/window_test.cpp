/*
 * Sends input through a real window on a virtual display, and SDL events through an offscreen one,
 * then checks what reaches components. Hooks poll the window in the input stage and present it in
 * the present stage, so input arrives only while frames run. A witness component collects the
 * clicks, scrolling, keys, text, pauses and focus it is told of. Tests on the real window wait for
 * the last effect of a batch before they check the earlier ones.
 */
#include "engine/platform/window/window.h"

#include <SDL.h>

#include "base/text.h"
#include "engine/platform/clipboard.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/world/camera.h"
#include "support/frames.h"
#include "support/process/virtual_display.h"
#include "support/screen/screen.h"

namespace veltrane::test {
namespace {

using testing::ElementsAre;

struct Witness : Component {
    void OnFrame() override {
        if (Input::GetMouseButtonDown(MouseButton::Left)) clicks.push_back(Input::GetMousePosition());
        scrolled += Input::GetMouseScrollDelta();
    }
    void OnGui(const GuiEvent& event) override {
        if (event.type != GuiEvent::KeyDown) return;
        // Text and keys come as separate events: one that carries a character is text, one without
        // is a key. Typing A therefore adds to both lists.
        event.character ? typed.push_back(event.character) : keys.push_back(event.keyCode);
    }
    void OnPause(bool paused) override { pauses.push_back(paused); }
    void OnFocus(bool value) override { focused = value; }

    std::vector<Vector2> clicks;
    Vector2 scrolled;
    std::vector<KeyCode> keys;
    std::u16string typed;
    std::vector<bool> pauses;
    bool focused = false;
};

Witness& Watch(Window& window) {
    // The hooks hold the window by reference, so it must outlive the frames that run them.
    AddForThisCase(Stage::Input, [&window] { window.PollEvents(); });
    AddForThisCase(Stage::Present, [&window] { window.Present(); });
    return GameObject::Create("witness").AddComponent<Witness>();
}

struct RealWindow : testing::Test {
    // The window must close while its display is still there.
    ~RealWindow() override { FrameLoop::Shutdown(); }

    // A destructor's body runs before members are destroyed, so the shutdown above still has this
    // display.
    VirtualDisplay display;
};

TEST_F(RealWindow, TakesMouseKeysTextFocusAndANewSize) {
    Screen::Resize(200, 300);
    Window& window = Window::Open("Veltrane");
    Witness& witness = Watch(window);
    GameObject::Create("camera").AddComponent<Camera>().backgroundColor = {0, 1, 0};

    display.Send({"windowfocus", "--sync", "%1"});
    ASSERT_TRUE(RunUntil([&] { return witness.focused; }));
    // Button 4 is the wheel turned up. It is sent last, so once the scrolling shows, the click has
    // arrived too.
    display.Send({"mousemove", "--window", "%1", "50", "20", "click", "1", "click", "4"});
    ASSERT_TRUE(RunUntil([&] { return witness.scrolled.y > 0; }));
    ASSERT_EQ(witness.clicks.size(), 1u);
    // The display counts y from the top and the engine from the bottom, and the position is the
    // pixel's centre: 300 - 20 - 0.5 = 279.5.
    EXPECT_LT(glm::distance(witness.clicks[0], Vector2(50.5f, 279.5f)), 0.01f);

    for (const char* key : {"A", "F2", "Left", "Escape"}) display.Send({"key", "--window", "0", key});
    ASSERT_TRUE(RunUntil([&] { return std::ranges::count(witness.keys, KeyCode::Escape) > 0; }));
    // The capital needs Shift, which arrives as a key of its own before A.
    EXPECT_THAT(witness.keys, ElementsAre(KeyCode::LeftShift, KeyCode::A, KeyCode{283}, KeyCode::LeftArrow,
                                          KeyCode::Escape));
    EXPECT_EQ(ToUtf8(witness.typed), "A");

    display.Send({"windowsize", "%1", "320", "240"});
    ASSERT_TRUE(RunUntil([] { return Screen::GetSize() == Vector2(320, 240); }));
    // The far corner is green only if the picture fills the new size.
    EXPECT_THAT(DrawScreen().At(319, 239), LooksLike({0, 1, 0}));

    Clipboard::SetText("复制");
    EXPECT_TRUE(Clipboard::IsShared());
    EXPECT_EQ(Clipboard::GetText(), "复制");
}

TEST(WindowEvents, FingersPauseAndClosing) {
    Screen::Resize(200, 400);
    Window& window = Window::GetOrOpenOffscreen();
    Witness& witness = Watch(window);
    const auto send = [](SDL_Event event) {
        // SDL copies the event into its queue, so a local one is enough.
        SDL_PushEvent(&event);
        RunFrames();
    };

    // The id of -1 must not be confused with the finger that stands for the mouse. On a 200 by 400
    // screen y is turned over: 400 * (1 - 0.25) = 300.
    send({.tfinger = {.type = SDL_FINGERDOWN, .fingerId = -1, .x = 0.5f, .y = 0.25f}});
    ASSERT_EQ(Input::GetTouches().size(), 1u);
    EXPECT_NE(Input::GetTouches()[0].fingerId, Input::mouseFinger);
    EXPECT_EQ(Input::GetTouches()[0].position, Vector2(100, 300));
    send({.tfinger = {.type = SDL_FINGERUP, .fingerId = -1}});
    EXPECT_EQ(Input::GetTouches()[0].phase, TouchPhase::Ended);

    // Only changes are passed on: the first restore and the second minimise add nothing.
    for (const Uint8 change : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                               SDL_WINDOWEVENT_RESTORED})
        send({.window = {.type = SDL_WINDOWEVENT, .event = change}});
    EXPECT_THAT(witness.pauses, ElementsAre(true, false));

    send({.type = SDL_QUIT});
    EXPECT_EQ(Application::GetExitCode(), 0);
}

}  // namespace
}  // namespace veltrane::test
