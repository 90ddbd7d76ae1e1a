#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/scene/game_object.h"

namespace veltrane {

struct ObjectPair {
    static void Describe(Class<ObjectPair>& type);

    std::optional<std::string> Name;
    Handle<GameObject> gameObject;
};

// Sits on the root of a UI layout and lists the parts that code needs, so that nobody walks the tree.
class ElementsMapper final : public Component {
public:
    static void Describe(Class<ElementsMapper>& type);

    // Null for an unknown name or a destroyed object. The first look-up moves `Elements` into a table,
    // and throws if a pair has no name.
    GameObject* GetElement(std::string_view name);
    Component* GetElement(const ClassInfo& type, std::string_view name);
    template <class T>
    T* GetElement(std::string_view name) {
        const GameObject* element = GetElement(name);
        return element ? element->GetComponent<T>() : nullptr;
    }

    // Null beyond the last panel; throws for a negative index.
    GameObject* GetPanel(int32_t index) const;
    int32_t GetPanelCount() const { return static_cast<int32_t>(Panels.size()); }

    // The authoring commands. They hand the object's name and `Elements` to the panel generator.
    void CreateTsFile() const { Run(createTsFile); }
    void CreateTsToClipboard() const { Run(createTsToClipboard); }

    // The generator lives in a higher module, and registers itself here.
    using Command = Callback<void(const std::string& className, const std::vector<ObjectPair>& elements)>;
    static inline constinit Command createTsFile, createTsToClipboard;

    std::vector<Handle<GameObject>> Panels;
    // Of two pairs with one name the later holds.
    std::vector<ObjectPair> Elements;

private:
    void BuildTable();
    void Run(const Command& command) const;

    bool inited = false;
    std::map<std::string, Handle<GameObject>, std::less<>> table;
};

}  // namespace veltrane
