/*
 * Describes clips and animators to reflection and does the animator's lookups. Play stores a state
 * name in the slot of a layer and IsInState compares with that slot; the name is not checked
 * against the clips.
 */
#include "engine/world/animator.h"

#include <algorithm>

#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

void PlayOnFirstLayer(Animator& self, std::string state) { self.Play(std::move(state)); }

}  // namespace

void AnimationClip::Describe(Class<AnimationClip>& type) {
    type.Field<&AnimationClip::name>("name", Authored | Scripted);
    type.Field<&AnimationClip::length>("length", Authored | Scripted);
}

void Animator::Describe(Class<Animator>& type) {
    type.Base<Component>();
    type.Field<&Animator::clips>("clips", Authored | Scripted);
    type.Field<&Animator::states>("states", Authored | Scripted);
    // Lets a script leave out the layer, since a pointer to the method carries no default
    // argument.
    type.Extension<&PlayOnFirstLayer>("Play", {"stateName"});
    type.Method<&Animator::Play>("Play", {"stateName", "layer"});
}

void Animator::Play(std::string state, int32_t layer) {
    if (!HasLayer(layer))
        throw Error("the animator of " + GetName() + " has no layer " + std::to_string(layer));
    states[layer] = std::move(state);
}

bool Animator::IsInState(std::string_view state, int32_t layer) const {
    // The range is tested first, so a missing layer gives false here, where Play throws.
    return HasLayer(layer) && states[layer] == state;
}

const AnimationClip* Animator::FindClip(std::string_view clipName) const {
    const auto found = std::ranges::find(clips, clipName, &AnimationClip::name);
    return found != clips.end() ? &*found : nullptr;
}

}  // namespace veltrane::inline Engine
