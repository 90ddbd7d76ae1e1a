#pragma once

#include <optional>
#include <string>

namespace veltrane {

// What kind of member an element becomes.
enum class ElementType {
    GameObject,
    GameObjectGetSet,
    ImageGetSet,
    MeshTextGetSet,
    Button,
    ToggleGroup,
    UIList,
    Toggle,
};

// Writes the TypeScript for one element of a panel, each piece without its final line break. The element's
// name decides its kind.
class ElementCreator {
public:
    explicit ElementCreator(std::string elementName);

    // The declaration of the field.
    std::string GenerateConstructCode() const;
    std::string GenerateinitElementsCode() const;
    // These two give none for an element that is not listened to.
    std::optional<std::string> GenerateInitListenerCode() const;
    std::optional<std::string> GenerateHandlerCode() const;

private:
    struct Kind;

    static const Kind& KindOf(const std::string& name);
    std::string GetHandlerName() const;

    std::string name;
    const Kind* kind;
};

}  // namespace veltrane
