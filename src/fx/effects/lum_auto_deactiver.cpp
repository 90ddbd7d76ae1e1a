/*
 * Counts down on the game clock or the unscaled one and switches the object off at zero. Each
 * enable refills the count, so a reactivated object gets its full time again.
 */
#include "fx/effects/lum_auto_deactiver.h"

#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane {

void LumAutoDeactiver::Describe(Class<LumAutoDeactiver>& type) {
    type.Base<Component>();
    type.Field<&LumAutoDeactiver::lifeTime>("lifeTime", Authored);
    type.Field<&LumAutoDeactiver::ignoreTimeScale>("ignoreTimeScale", Authored);
}

void LumAutoDeactiver::OnFrame() {
    leftTime -= ignoreTimeScale ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime();
    if (leftTime <= 0) GetGameObject().SetActive(false);
}

}  // namespace veltrane
