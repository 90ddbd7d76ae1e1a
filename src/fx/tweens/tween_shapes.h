#pragma once

#include <functional>

#include "engine/scene/color_gradient.h"
#include "engine/scene/game_object.h"
#include "fx/tweens/lum_tween_base.h"
#include "reflect/class.h"

// Most tweens are a source of values and a place to put them. The sources are mixed in from here.
namespace veltrane {

struct TweenValue {
    float At(float eval) const { return eval; }
};

// Values on the straight line through `from` and `to`.
template <class Value>
struct TweenRange {
    template <class Tween>
    static void DescribeValues(Class<Tween>& type, Access access = Authored | Scripted) {
        type.template Field<&TweenRange::from>("from", access);
        type.template Field<&TweenRange::to>("to", access);
    }

    Value At(float eval) const { return LerpUnclamped(from, to, eval); }

    Value from{};
    Value to{};
};

struct TweenGradient {
    template <class Tween>
    static void DescribeValues(Class<Tween>& type, Access access = Authored | Scripted) {
        type.template Field<&TweenGradient::gradient>("gradient", access);
    }

    Color At(float eval) const { return gradient.Evaluate(eval); }

    ColorGradient gradient;
};

// Writes the values of `Source` through a setter or field of the `Target` that its object has at the
// tween's creation. Without one it does nothing.
template <class Source, class Target, auto write>
class SiblingTween : public LumTweenBase, public Source {
protected:
    void OnCreate() override { target = GetComponent<Target>(); }
    void LumUpdate(float eval) override {
        if (!target) return;
        if constexpr (std::is_member_object_pointer_v<decltype(write)>) {
            (*target).*write = Source::At(eval);
        } else {
            std::invoke(write, *target, Source::At(eval));
        }
    }

    Handle<Target> target;
};

}  // namespace veltrane
