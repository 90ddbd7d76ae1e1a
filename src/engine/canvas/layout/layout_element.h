#pragma once

#include <cstdint>

#include "engine/scene/game_object.h"
#include "reflect/class_info.h"

namespace veltrane::inline Engine {

// Doubles as an index into a vector.
enum Axis : int { Horizontal, Vertical };

// The room that something asks for along one axis, in canvas units. A negative value leaves the answer
// to the object's other components.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;  // its share of the room that is left over
};

// A component that tells layout groups and fitters how large its object would like to be. Widths are
// settled before heights are asked for, so a height may depend on the rectangle's present width.
class LayoutSource {
public:
    virtual LayoutSizes GetLayoutSizes(Axis axis) = 0;
    // Of an object's answers those with the highest priority count, and of these the largest.
    virtual int32_t GetLayoutPriority() const { return 0; }
};

// Has the layout that the component's object takes part in worked out again before the next drawing.
// A source calls it when its answers change, and when it is enabled or disabled. It is cheap where there
// is no layout, and safe at any point of the life cycle.
void MarkLayoutDirty(const Component& component);

// A component that shapes a layout. Native code that changes one of its fields calls MarkLayoutDirty.
class LayoutComponent : public Component {
protected:
    // For a field that layouts and scripts set.
    template <auto field, class T>
    static void DescribeSetting(Class<T>& type, std::string_view name) {
        type.template Property<&GetSetting<field, T>, &SetSetting<field, T>>(name, Authored | Scripted);
    }

    void OnAttached() override;
    void OnEnable() override { MarkLayoutDirty(*this); }
    void OnDisable() override { MarkLayoutDirty(*this); }

private:
    template <auto field, class T>
    static auto GetSetting(const T& self) {
        return self.*field;
    }
    template <auto field, class T>
    static void SetSetting(T& self, decltype(GetSetting<field>(self)) value) {
        if (std::exchange(self.*field, value) != value) MarkLayoutDirty(self);
    }
};

// Overrides what the other components of its object ask for; a negative size overrides nothing.
class LayoutElement final : public LayoutComponent, public LayoutSource {
public:
    static void Describe(Class<LayoutElement>& type);

    LayoutSizes GetLayoutSizes(Axis axis) override;
    int32_t GetLayoutPriority() const override { return layoutPriority; }

    // The parent's group leaves the object alone.
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int32_t layoutPriority = 1;
};

}  // namespace veltrane::inline Engine
