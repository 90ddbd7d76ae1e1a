/*
 * Finds a layout's objects by authored name and its panels by index. Named pairs stay in their
 * list until the first look-up by name, which moves them into a table and empties the list; from
 * then on only the table is consulted. The authoring commands read the list itself, so they have
 * to run before any such look-up.
 */
#include "ui/elements/elements_mapper.h"

#include "reflect/class.h"

namespace veltrane {

void ObjectPair::Describe(Class<ObjectPair>& type) {
    type.Field<&ObjectPair::Name>("Name", Authored | Scripted);
    type.Field<&ObjectPair::gameObject>("gameObject", Authored | Scripted);
}

void ElementsMapper::Describe(Class<ElementsMapper>& type) {
    using T = ElementsMapper;
    type.Base<Component>();
    type.Field<&T::Panels>("Panels", Authored | Scripted);
    type.Field<&T::Elements>("Elements", Authored | Scripted);
    type.Property<&T::GetPanelCount>("panelCount");
    type.Method<&T::GetPanel>("GetPanel", {"index"});
    // The casts select one overload each, as the bare name would be ambiguous.
    type.Method<static_cast<GameObject* (T::*)(std::string_view)>(&T::GetElement)>("GetElement", {"name"});
    type.Method<static_cast<Component* (T::*)(const ClassInfo&, std::string_view)>(&T::GetElement)>(
        "GetElement", {"componentType", "name"});
}

GameObject* ElementsMapper::GetElement(std::string_view name) {
    if (!inited) BuildTable();
    // The table's transparent comparison lets a string view be looked up without building a
    // string.
    const auto found = table.find(name);
    return found == table.end() ? nullptr : found->second.Get();
}

Component* ElementsMapper::GetElement(const ClassInfo& type, std::string_view name) {
    const GameObject* element = GetElement(name);
    return element ? element->GetComponent(type) : nullptr;
}

GameObject* ElementsMapper::GetPanel(int32_t index) const {
    if (index < 0) throw Error("the panel index " + std::to_string(index) + " is out of range");
    // With three panels, index 2 gives the last one and index 3 gives null.
    return index < GetPanelCount() ? Panels[index].Get() : nullptr;
}

void ElementsMapper::BuildTable() {
    // An earlier attempt may have thrown halfway and left entries behind. The list is emptied only
    // after every pair has been accepted, so a retry sees all of them again.
    table.clear();
    for (const ObjectPair& pair : Elements) {
        if (!pair.Name) throw Error("an element of " + GetName() + " has no name");
        table[*pair.Name] = pair.gameObject;
    }
    Elements.clear();
    inited = true;
}

void ElementsMapper::Run(const Command& command) const {
    if (!command) throw Error("the panel generator is not part of this program");
    command(GetName(), Elements);
}

}  // namespace veltrane
