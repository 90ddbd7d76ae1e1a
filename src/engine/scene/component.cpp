/*
 * Turns changes of the enabled flag, the object's activity and destruction into the component's
 * callbacks. These changes meet in Reconcile, which compares what should be with the created and
 * running flags and calls what is owed. Repeated callbacks, routines and delayed calls are handed
 * to the Scheduler.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scheduler.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

Component* SiblingOfClass(const Component& self, const ClassInfo& type) {
    return self.GetGameObject().GetComponent(type);
}

}  // namespace

void Component::Describe(Class<Component>& type) {
    type.Base<EngineObject>();
    type.Property<&Component::IsEnabled, &Component::SetEnabled>("enabled", Authored | Scripted);
    type.Property<&Component::IsActiveAndEnabled>("isActiveAndEnabled");
    type.Property<&Component::GetGameObject>("gameObject");
    type.Property<&Component::GetTransform>("transform");
    type.Extension<&SiblingOfClass>("GetComponent", {"type"});
}

// A component has no name of its own while it is owned; both accessors go to the object.
const std::string& Component::GetName() const { return owner ? owner->GetName() : EngineObject::GetName(); }

void Component::SetName(std::string value) { GetGameObject().SetName(std::move(value)); }

void Component::SetEnabled(bool value) {
    enabled = value;
    Reconcile();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner && owner->IsActiveInHierarchy() && !IsBeingDestroyed();
}

void Component::StartRoutine(Routine routine) {
    if (IsBeingDestroyed()) return;
    hasRoutines = true;
    Scheduler::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    // The flag spares components that never started a routine the call to the Scheduler.
    if (std::exchange(hasRoutines, false)) Scheduler::Get().StopRoutines(*this);
}

void Component::CallLater(std::string_view methodName, float seconds) {
    const MethodInfo* method = GetClass().FindMethod(methodName, ByName);
    // The call is made later with nothing to pass and nobody to take a result, so a method with
    // either is refused now.
    if (!method || !method->signature->parameters.empty() || method->signature->result.type) {
        throw Error(GetClass().name + " has no method " + std::string(methodName) + " to call later");
    }
    Scheduler::Get().CallLater(*this, *method, seconds);
}

void Component::Decline(Pass pass) {
    // One bit for each pass: LateFrame, the third, sets 4.
    declinedPasses |= 1 << pass;
    Scheduler::Get().Unlist(*this, pass);
}

void Component::Reconcile() {
    // OnCreate may change the enabled flag or the object's activity. The nested call stops here,
    // and the outer one settles the outcome once OnCreate returns.
    if (creating) return;
    if (!created && owner && owner->IsActiveInHierarchy() && !IsBeingDestroyed()) {
        created = creating = true;
        Guarded([this] { OnCreate(); }, this);
        creating = false;
    }
    if (running == IsActiveAndEnabled()) return;
    // Changed before the callbacks, so that a nested call from OnEnable or OnDisable compares
    // against the new state.
    running = !running;
    if (running) {
        // Comes before OnEnable: if that disables the component, the nested Unlist must find it
        // listed.
        Scheduler::Get().Enlist(*this);
        Guarded([this] { OnEnable(); }, this);
    } else {
        Scheduler::Get().Unlist(*this);
        Guarded([this] { OnDisable(); }, this);
    }
}

void Component::TearDown() {
    // A transform goes only with its object, or for another transform.
    if (owner && &owner->GetTransform() == this) owner->DestroyNow();
    // The component already counts as being destroyed, so this can only disable it. OnDisable thus
    // comes before OnDestroy.
    Reconcile();
    if (created) Guarded([this] { OnDestroy(); }, this);
    StopAllRoutines();
    if (owner) std::exchange(owner, nullptr)->Forget(*this);
}

}  // namespace veltrane::inline Engine
