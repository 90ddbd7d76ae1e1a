#include "devtools/authoring/element_creator.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace veltrane {

struct ElementCreator::Kind {
    ElementType type;
    std::string_view prefix, suffix;
    // What the game's own panel library calls things.
    std::string_view fieldType, getter;
    std::string_view listenerAdder = "", handlerParameter = "";
};

const ElementCreator::Kind& ElementCreator::KindOf(const std::string& name) {
    using enum ElementType;
    // The first that fits holds; the last fits every name.
    static constexpr Kind kinds[] = {
        {ImageGetSet, "img", "", "ImageGetSet", "getImageGetSet"},
        {MeshTextGetSet, "txt", "", "MeshTextGetSet", "getMeshTextGetSet"},
        {Button, "btn", "", "Native.Engine.GameObject", "getElement", "addClickListener"},
        {Toggle, "toggle", "", "Native.ActiveToggle", "getActiveToggle", "addToggleListener", "val: boolean"},
        {UIList, "", "List", "List", "getUIList"},
        {ToggleGroup, "", "Group", "Native.ActiveToggleGroup", "getToggleGroup", "addToggleGroupListener",
         "index: number"},
        {GameObject, "obj", "", "Native.Engine.GameObject", "getElement"},
        {GameObjectGetSet, "", "", "GameObjectGetSet", "getGameObjectGetSet"},
    };
    return *std::ranges::find_if(kinds, [&](const Kind& each) {
        return name.starts_with(each.prefix) && name.ends_with(each.suffix);
    });
}

ElementCreator::ElementCreator(std::string elementName) : name(std::move(elementName)), kind(&KindOf(name)) {}

std::string ElementCreator::GenerateConstructCode() const {
    return fmt::format("\tprivate {}: {};", name, kind->fieldType);
}

std::string ElementCreator::GenerateinitElementsCode() const {
    std::string code = fmt::format("\t\tthis.{0} = this.elems.{1}('{0}');", name, kind->getter);
    if (kind->type == ElementType::UIList) code += fmt::format("\n\t\tthis.{}.itemCtrl = null;", name);
    return code;
}

std::optional<std::string> ElementCreator::GenerateInitListenerCode() const {
    if (kind->listenerAdder.empty()) return std::nullopt;
    return fmt::format("\t\tthis.{}(this.{}, this.{});", kind->listenerAdder, name, GetHandlerName());
}

std::optional<std::string> ElementCreator::GenerateHandlerCode() const {
    if (kind->listenerAdder.empty()) return std::nullopt;
    return fmt::format("\tprivate {}({}): void {{\n\n\t}}", GetHandlerName(), kind->handlerParameter);
}

std::string ElementCreator::GetHandlerName() const {
    std::string capitalized = name;
    if (char& first = capitalized.front(); first >= 'a' && first <= 'z') first += 'A' - 'a';
    return "onClick" + capitalized;
}

}  // namespace veltrane
