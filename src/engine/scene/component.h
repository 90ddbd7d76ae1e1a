#pragma once

#include <array>
#include <string_view>

#include "engine/scene/engine_object.h"
#include "engine/scene/routine.h"

namespace veltrane::inline Engine {

class GameObject;
class Transform;
struct GuiEvent;

// A piece of behaviour or data on a scene object, which owns it. Include game_object.h to use one.
//
// Authored values are in place before OnCreate. Creation and enabling run inside the call that adds,
// copies or activates; on an inactive object they wait. An exception from a callback is logged.
class Component : public EngineObject {
public:
    static void Describe(Class<Component>& type);

    // These two throw once the component is destroyed.
    GameObject& GetGameObject() const {
        if (!owner) ThrowMissing(typeid(*this));
        return *owner;
    }
    Transform& GetTransform() const;
    const std::string& GetName() const override;
    void SetName(std::string value) override;
    bool IsOwnedByScene() const override { return true; }

    // As on GameObject.
    template <class T>
    T* GetComponent() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Already true during OnCreate, already false during OnDisable.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created; }

    // Runs the routine up to its first wait. It ends when the object is deactivated or this is destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Calls the method described with `ByName` after that much game time, unless this is destroyed first.
    void CallLater(std::string_view methodName, float seconds);

protected:
    Component() = default;

    // Right after it is added, even to an inactive object or a template: the place to ask for another kind
    // of transform.
    virtual void OnAttached() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, while enabled, before the first of the repeated callbacks.
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    // Only if it was created.
    virtual void OnDestroy() {}

    // These reach every created component on an active object.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    // The object or one of its ancestors got another parent.
    virtual void OnParentChanged() {}
    // A child came, went or changed its place.
    virtual void OnChildrenChanged() {}

private:
    friend class FrameLoop;
    friend class GameObject;
    friend class Scheduler;

    enum Pass : uint8_t { FixedStep, Frame, LateFrame, Gui, passCount };

    // The repeated callbacks. These defaults take the component off the list for good, so one that does
    // not override them costs nothing per frame.
    virtual void OnFixedStep() { Decline(FixedStep); }
    virtual void OnFrame() { Decline(Frame); }
    virtual void OnLateFrame() { Decline(LateFrame); }
    virtual void OnGui(const GuiEvent&) { Decline(Gui); }
    // Lower numbers are created and called first.
    virtual int GetExecutionOrder() const { return 0; }

    void Decline(Pass pass);
    // Runs the callbacks that are owed, given whether the object is active and the component enabled.
    void Reconcile();
    void TearDown() final;

    static constexpr uint32_t unlisted = ~0u;

    GameObject* owner = nullptr;
    std::array<uint32_t, passCount> slots{unlisted, unlisted, unlisted, unlisted};
    uint8_t declinedPasses = 0;
    bool enabled = true;
    bool created = false;
    bool creating = false;
    bool running = false;  // between OnEnable and OnDisable
    bool started = false;
    bool hasRoutines = false;
};

}  // namespace veltrane::inline Engine
