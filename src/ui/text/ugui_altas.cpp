/*
 * Looks sprites up by name through a map that Get builds from two parallel lists on its first
 * call.
 */
#include "ui/text/ugui_altas.h"

#include "reflect/class.h"

namespace veltrane {

void UGUIAltas::Describe(Class<UGUIAltas>& type) {
    type.Base<Component>();
    type.Field<&UGUIAltas::names>("names", Authored);
    type.Field<&UGUIAltas::sprites>("sprites", Authored);
    type.Method<&UGUIAltas::Get>("Get", {"name"});
}

Sprite* UGUIAltas::Get(const std::string& name) {
    if (!altas) {
        altas.emplace();
        // Of equal names the last one wins, and sprites beyond the names are ignored.
        for (size_t index = 0; index < names.size(); ++index) {
            if (index >= sprites.size()) throw Error("the sprite of " + names[index] + " is out of range");
            (*altas)[names[index]] = sprites[index];
        }
    }
    // Unlike operator[], find adds no entry for an unknown name.
    const auto found = altas->find(name);
    return found == altas->end() ? nullptr : found->second.Get();
}

}  // namespace veltrane
