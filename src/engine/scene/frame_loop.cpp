/*
 * Runs a frame as a fixed sequence of module work, component passes and clean-up, and tells
 * components about pause, focus and quitting. Modules hook in through Add, and RunFrame calls
 * their work between the passes that the Scheduler runs. The order carries meaning: input comes
 * before behaviour, behaviour before layout and drawing, and destruction after the frame is
 * presented.
 */
#include "engine/scene/frame_loop.h"

#include "base/never_destroyed.h"
#include "engine/scene/input.h"
#include "engine/scene/main_thread.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scheduler.h"

namespace veltrane::inline Engine {
namespace {

struct Stages {
    // Shutdown must stay the last stage, since it gives the size of the array.
    std::array<std::vector<Action>, static_cast<size_t>(Stage::Shutdown) + 1> work;
};

std::vector<Action>& WorkOf(Stage stage) { return NeverDestroyed<Stages>().work[static_cast<size_t>(stage)]; }

void Run(Stage stage) {
    const auto& work = WorkOf(stage);
    // Work may add more work to its own stage, which can move the vector's contents. Hence the
    // index instead of an iterator, and a copy of the action that runs. What is added runs in the
    // same round.
    for (size_t index = 0; index < work.size(); ++index) Guarded(Action(work[index]));
}

}  // namespace

void FrameLoop::Add(Stage stage, Action work) { WorkOf(stage).push_back(std::move(work)); }

void FrameLoop::RunFrame() {
    Scheduler& scheduler = Scheduler::Get();
    Time::BeginFrame();
    Run(Stage::Input);
    Input::BeginFrame();

    // May run no step or several in one frame.
    while (Time::TakeFixedStep()) {
        scheduler.RunPass(Component::FixedStep, [](Component& component) { component.OnFixedStep(); });
    }
    scheduler.RunFirstFrames();
    Run(Stage::Pointer);
    // Again here and before the late callbacks, so that nothing is drawn before its first frame has run.
    scheduler.RunFirstFrames();
    scheduler.RunPass(Component::Frame, [](Component& component) { component.OnFrame(); });

    scheduler.RunDelayedCalls();
    scheduler.RunRoutines();
    MainThread::RunPosted();
    scheduler.RunFirstFrames();
    scheduler.RunPass(Component::LateFrame, [](Component& component) { component.OnLateFrame(); });

    Run(Stage::Layout);
    Run(Stage::Meshes);
    Run(Stage::Render);
    const auto runGui = [&](const GuiEvent& event) {
        scheduler.RunPass(Component::Gui, [&](Component& component) { component.OnGui(event); });
    };
    // The GUI pass runs once for each key event and then once to draw, so OnGui can be called
    // several times a frame.
    for (const GuiEvent& event : Input::GetKeyEvents()) runGui(event);
    runGui({GuiEvent::Repaint});
    Run(Stage::Present);

    scheduler.RunDestruction();
    // After destruction, so that the scene changes between frames and not under a running
    // callback.
    SceneManager::LoadRequestedScene();
}

template <class Tell>
void FrameLoop::TellComponents(Tell tell) {
    // Gathered before anyone is told, since a callback may change the tree. A component destroyed
    // by an earlier callback is skipped below.
    std::vector<Ref<Component>> components;
    for (const auto& root : GameObject::GetRoots()) root->CollectLive(components);
    for (const auto& component : components) {
        if (component) Guarded([&] { tell(*component); }, component.Get());
    }
}

void FrameLoop::SetPaused(bool paused) {
    TellComponents([=](Component& component) { component.OnPause(paused); });
}

void FrameLoop::SetFocused(bool focused) {
    TellComponents([=](Component& component) { component.OnFocus(focused); });
}

void FrameLoop::Shutdown() {
    TellComponents([](Component& component) { component.OnQuit(); });
    // Destruction callbacks may make new objects, but must not keep us here for ever.
    for (int round = 0; round < 8; ++round) {
        // The last first, since an object that leaves the top level looks for itself from the back.
        const std::vector<Ref<GameObject>> roots = GameObject::GetRoots();
        // Destroy only queues; the objects go in RunDestruction. New objects made meanwhile are
        // met in the next round.
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) (*root)->Destroy();
        Scheduler::Get().RunDestruction();
    }
    Run(Stage::Shutdown);
    MainThread::DropPosted();
    // Clears what the shutdown work itself has destroyed.
    Scheduler::Get().RunDestruction();
}

}  // namespace veltrane::inline Engine
