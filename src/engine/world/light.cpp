/*
 * Keeps a shared list of the enabled lights, in the order they were enabled, and copies them into
 * a draw list on request. AddAllTo reads each light's fields and transform at that moment, so
 * changes need no notice.
 */
#include "engine/world/light.h"

#include "base/never_destroyed.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

struct EnabledLights : std::vector<Handle<Light>> {};

}  // namespace

void Describe(Enum<LightType>& type) { type.Names({"Directional", "Point"}); }

void Light::Describe(Class<Light>& type) {
    type.Base<Component>();
    type.Field<&Light::type>("type", Authored | Scripted);
    type.Field<&Light::color>("color", Authored | Scripted);
    type.Field<&Light::intensity>("intensity", Authored | Scripted);
    type.Field<&Light::range>("range", Authored | Scripted);
}

void Light::OnEnable() { NeverDestroyed<EnabledLights>().push_back(this); }

void Light::OnDisable() { std::erase(NeverDestroyed<EnabledLights>(), this); }

void Light::AddAllTo(DrawList& list) {
    for (const Handle<Light>& light : NeverDestroyed<EnabledLights>()) {
        const bool isPoint = light->type == LightType::Point;
        // Written as negated comparisons so that NaN is skipped along with zero and negative
        // values.
        if (!(light->intensity > 0) || (isPoint && !(light->range > 0))) continue;
        const Transform& transform = light->GetTransform();
        // The fourth component tells the kinds apart: a point light's range is above 0 here, while
        // a directional light stores the direction towards its source and 0.
        list.AddLight(
            {isPoint ? Vector4(transform.GetPosition(), light->range) : Vector4(-transform.GetForward(), 0),
             Vector3(light->color.ToVector()) * light->intensity});
    }
}

}  // namespace veltrane::inline Engine
