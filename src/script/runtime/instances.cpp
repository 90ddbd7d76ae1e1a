/*
 * Ties script objects to the native values they stand for. Add makes each Instance and hangs it on
 * its wrapper through a weak handle; when V8 collects the wrapper, Remove unlinks the Instance,
 * and ReleaseCollected later destroys those that have a destructor to run.
 */
#include "script/runtime/instances.h"

namespace veltrane::script {

v8::Local<v8::Object> Instances::Find(const Object& object) const {
    const auto found = byAddress.find(&object);
    // The entry may be that of a destroyed object which had the same address.
    if (found == byAddress.end() || !found->second->object) return {};
    return found->second->wrapper.Get(isolate);
}

void Instances::BindObject(v8::Local<v8::Object> wrapper, Object& object) {
    Instance& instance = Add(wrapper);
    instance.type = &object.GetClass();
    instance.object = object;
    // An object outside the scene lives at least as long as its wrapper; one that the scene owns
    // may be destroyed first.
    if (!object.IsOwnedByScene()) instance.keeper = object;
    instance.address = &object;
    byAddress[&object] = &instance;
}

void Instances::BindCopy(v8::Local<v8::Object> wrapper, const TypeInfo& type, const void* value) {
    Instance& instance = Add(wrapper);
    instance.copyType = &type;
    type.assign(instance.copy.emplace(type).Get(), value);
    if (type.kind == Kind::Record) instance.type = &type.classInfo();
}

Instance& Instances::Add(v8::Local<v8::Object> wrapper) {
    Instance& instance = *live.emplace_back(std::make_unique<Instance>());
    instance.owner = this;
    instance.index = live.size() - 1;
    wrapper->SetAlignedPointerInInternalField(0, &instance);
    instance.wrapper.Reset(isolate, wrapper);
    instance.wrapper.SetWeak(
        &instance,
        [](const v8::WeakCallbackInfo<Instance>& info) {
            info.GetParameter()->owner->Remove(*info.GetParameter());
        },
        v8::WeakCallbackType::kParameter);
    return instance;
}

void Instances::Remove(Instance& instance) {
    instance.wrapper.Reset();
    if (instance.IsObject()) {
        const auto found = byAddress.find(instance.address);
        // A newer object at the same address may have taken over the entry, which then must stay.
        if (found != byAddress.end() && found->second == &instance) byAddress.erase(found);
    }
    // The last element fills the gap: removing index 1 of 4 gives the one at 3 index 1.
    live.back()->index = instance.index;
    std::swap(live[instance.index], live.back());
    const bool runsNoDestructor = instance.copy && !instance.copyType->destroy;
    if (!runsNoDestructor) collected.push_back(std::move(live.back()));
    live.pop_back();
}

// The list is emptied first, so that a destructor which leads to another collection adds to a
// fresh one.
void Instances::ReleaseCollected() { std::exchange(collected, {}); }

}  // namespace veltrane::script
