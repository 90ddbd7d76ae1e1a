#pragma once

#include <optional>
#include <string>

#include "base/callback.h"
#include "engine/canvas/events/pointer_handlers.h"

namespace veltrane {

inline namespace Engine {
class TextMesh;
}
class UIText;

// Tells scripts when a link in the text on its object is clicked or hovered over.
class LinkListener : public Component,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler {
public:
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

    Callback<void(std::string)> onUrlClick;
    // Called with none when the pointer is no longer over any link.
    Callback<void(std::optional<std::string>)> onUrlHover;

protected:
    LinkListener() = default;

    template <class T>
    static void DescribeShared(Class<T>& type);

private:
    virtual bool HasText() const = 0;
    virtual std::optional<std::string> FindLink(Vector2 screenPoint) = 0;
    virtual std::optional<std::string> FindHoveredLink(Vector2 screenPoint) { return FindLink(screenPoint); }

    void OnFrame() override;
    void OnDisable() override { Leave(); }

    void Leave();
    void ReportHover(std::optional<std::string> link);

    Ref<PointerEventData> hoveringPointer;
    std::optional<std::string> lastHoverStr;
};

// For the <url=…> links of a UIText.
class UITextUrl final : public LinkListener {
public:
    static void Describe(Class<UITextUrl>& type);

private:
    void OnCreate() override;
    bool HasText() const override { return static_cast<bool>(target); }
    std::optional<std::string> FindLink(Vector2 screenPoint) override;

    Handle<UIText> target;
};

// For the <link=…> links of a TextMesh.
class MeshTextLink final : public LinkListener {
public:
    static void Describe(Class<MeshTextLink>& type);

    static inline Handle<Camera> defaultTargetCamera;
    Handle<Camera> targetCamera;

private:
    void OnCreate() override;
    bool HasText() const override { return static_cast<bool>(target); }
    std::optional<std::string> FindLink(Vector2 screenPoint) override;
    std::optional<std::string> FindHoveredLink(Vector2 screenPoint) override;

    Handle<TextMesh> target;
};

}  // namespace veltrane
