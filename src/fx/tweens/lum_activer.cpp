/*
 * Turns the tween's value into how far along a list objects are active. A restart hides the listed
 * objects and records where they stand; updates then activate them up to the index that the value
 * reaches. The positions run parallel to the objects, so an index is revealed only when both lists
 * have it.
 */
#include "fx/tweens/lum_activer.h"

#include "base/random.h"
#include "reflect/class.h"

namespace veltrane {

void LumActiver::Describe(Class<LumActiver>& type) {
    using T = LumActiver;
    type.Base<LumTweenBase>();
    type.Field<&T::opObjects>("opObjects", Authored);
    type.Field<&T::randomPositionX>("randomPositionX", Authored);
    type.Field<&T::randomPositionY>("randomPositionY", Authored);
    type.Field<&T::randomPositionZ>("randomPositionZ", Authored);
    type.Field<&T::randomRange>("randomRange", Authored);
    type.Field<&T::randomRangeOffset>("randomRangeOffset", Authored);
}

void LumActiver::LumEnable() {
    for (size_t index = 0; index < opObjects.size(); ++index) {
        GameObject* object = opObjects[index].Get();
        // Recorded once per index, so the random offsets of earlier runs do not pile up. A missing
        // object still takes a slot, which keeps later indices aligned.
        if (index == opVectors.size())
            opVectors.push_back(object ? object->GetTransform().GetLocalPosition() : Vector3());
        if (object) object->SetActive(false);
    }
}

void LumActiver::LumUpdate(float eval) {
    // One that has hidden its own object must not reveal it again, which would restart it without end.
    if (eval == 0 || !IsActiveAndEnabled()) return;
    // With 4 objects a value of 0.5 gives 2, which shows objects 0 to 2; a value of 1 gives 4, and
    // the list's size ends the loop.
    const int64_t last = FloorToInt(static_cast<float>(opObjects.size()) * eval);
    for (int64_t index = 0; index <= last && index < std::ssize(opObjects) && index < std::ssize(opVectors);
         ++index) {
        GameObject* object = opObjects[index].Get();
        // Skipping active objects means one offset per reveal; a falling value hides nothing.
        if (!object || object->IsActiveSelf()) continue;
        object->GetTransform().SetLocalPosition(opVectors[index] + DrawOffset());
        object->SetActive(true);
    }
}

Vector3 LumActiver::DrawOffset() const {
    const auto draw = [this](bool chosen) {
        if (!chosen) return 0.0f;
        const float drawn = RandomRange(-randomRange, randomRange);
        // With both settings at 1, a draw of 0.3 becomes 1.3 and -0.3 becomes -1.3, so the gap
        // around the first position stays empty.
        return drawn > 0 ? drawn + randomRangeOffset : drawn - randomRangeOffset;
    };
    return {draw(randomPositionX), draw(randomPositionY), draw(randomPositionZ)};
}

}  // namespace veltrane
