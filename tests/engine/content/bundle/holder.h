/*
 * Gives the bundle and layout tests a component whose fields cover numbers, flags, lists, curves
 * and references. Its Describe functions tell the loader the names and the order in which values
 * are set, and the property makes that order visible in a result.
 */
#pragma once

#include "engine/content/text_asset.h"
#include "engine/scene/animation_curve.h"
#include "engine/scene/game_object.h"
#include "reflect/class.h"

namespace veltrane {

// The values are single bits, so a list of names adds up: Cross and Loud give 6.
enum class Mood : uint8_t { Calm = 1, Cross = 2, Loud = 4 };
inline void Describe(Enum<Mood>& type) {
    type.Value("Calm", Mood::Calm);
    type.Value("Cross", Mood::Cross);
    type.Value("Loud", Mood::Loud);
}

// A component with one authored field of each sort.
struct Holder : Component {
    static void Describe(Class<Holder>& type) {
        type.Base<Component>();
        // Must stay before "factor", because Multiply reads count: described the other way round,
        // the product would be 0.
        type.Field<&Holder::count>("count", Authored);
        type.Property<&Holder::GetProduct, &Holder::Multiply>("factor", Authored);
        type.Field<&Holder::mood>("mood", Authored);
        type.Field<&Holder::colors>("colors", Authored);
        type.Field<&Holder::size>("size", Authored);
        type.Field<&Holder::curve>("curve", Authored);
        type.Field<&Holder::objects>("objects", Authored);
        type.Field<&Holder::other>("other", Authored);
        type.Field<&Holder::text>("text", Authored);
    }

    float GetProduct() const { return product; }
    void Multiply(float factor) {
        // Also needs the transform to have its scale already. Reading the property back gives this
        // product, not the factor that was set.
        product = factor * static_cast<float>(count) * GetTransform().GetLocalScale().x;
    }

    uint32_t count = 0;
    float product = 0;
    Mood mood = Mood::Calm;
    std::vector<Color> colors;
    // Not zero, so that a test can tell the parts that a layout leaves alone from those it sets.
    Vector3 size{7};
    AnimationCurve curve;
    std::vector<Handle<GameObject>> objects;
    Handle<Component> other;
    Ref<TextAsset> text;
};

}  // namespace veltrane
