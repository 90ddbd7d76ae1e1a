#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/graphics/sprite.h"
#include "engine/scene/game_object.h"

namespace veltrane {

// Sprites by name, for scripts. Layouts and scripts rely on the spelling of the class's name.
class UGUIAltas final : public Component {
public:
    static void Describe(Class<UGUIAltas>& type);

    // The first call reads the two lists, for good, and throws when a name has no sprite beside it.
    Sprite* Get(const std::string& name);

    std::vector<std::string> names;
    std::vector<Ref<Sprite>> sprites;

private:
    std::optional<std::unordered_map<std::string, Ref<Sprite>>> altas;
};

}  // namespace veltrane
