/*
 * Gives named objects their two ways to end: Destroy queues the object with the Scheduler, while
 * DestroyNow runs the teardown at once and leaves only the memory for later.
 */
#include "engine/scene/engine_object.h"

#include "engine/scene/scheduler.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

// Lets scripts pass null, which a member function could not take.
template <void (EngineObject::*destroy)()>
void DestroyIfGiven(EngineObject* object) {
    if (object) (object->*destroy)();
}

}  // namespace

void EngineObject::Describe(Class<EngineObject>& type) {
    type.Property<&EngineObject::GetName, &EngineObject::SetName>("name");
    type.Method<&EngineObject::ToString>("ToString");
    type.Method<&DestroyIfGiven<&EngineObject::Destroy>>("Destroy", {"object"});
    type.Method<&DestroyIfGiven<&EngineObject::DestroyNow>>("DestroyNow", {"object"});
}

std::string EngineObject::ToString() const {
    return GetName() + " (" + std::string(GetClass().ShortName()) + ")";
}

void EngineObject::Destroy() { Scheduler::Get().DestroyAtEndOfFrame(*this); }

void EngineObject::DestroyNow() {
    // Set before the teardown, so that callbacks which destroy the object again do nothing.
    if (std::exchange(beingDestroyed, true)) return;
    // Must come first, as the teardown may drop the last other reference.
    Scheduler::Get().KeepUntilEndOfFrame(*this);
    TearDown();
    MarkDestroyed();
}

}  // namespace veltrane::inline Engine
