#pragma once

#include "base/color.h"
#include "engine/canvas/events/pointer_handlers.h"

namespace veltrane::inline Engine {

class Graphic;

// What a widget's graphic is multiplied by in each state.
struct ColorBlock {
    static void Describe(Class<ColorBlock>& type);

    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// The base of the widgets: it can be locked and selected, and shows hovering and pressing as a tint.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
public:
    static void Describe(Class<Selectable>& type);

    // The widget's own switch.
    bool GetInteractable() const { return interactable; }
    void SetInteractable(bool value);
    // Also needs the widget to be enabled, and the consent of the canvas groups above it.
    bool IsInteractable() const;

    // The one on the widget's own object, unless another is set.
    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    ColorBlock GetColors() const { return colors; }
    void SetColors(ColorBlock value);

    // Gives it the keyboard.
    void Select();

protected:
    Selectable() = default;

    // Whether the widget answers this pointer.
    bool Accepts(const PointerEventData& event) const {
        return event.button == MouseButton::Left && IsInteractable();
    }

    // Overrides call these too.
    void OnAttached() override;
    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    void OnPointerDown(PointerEventData& event) override;

    void OnSelect(BaseEventData&) override {}
    void OnDeselect(BaseEventData&) override {}

private:
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void OnPointerUp(PointerEventData& event) override;

    void ShowState() const;
    void Tint(Color color) const;

    Handle<Graphic> targetGraphic;
    ColorBlock colors;
    bool interactable = true;
    bool hovered = false;
    bool pressed = false;
};

}  // namespace veltrane::inline Engine
