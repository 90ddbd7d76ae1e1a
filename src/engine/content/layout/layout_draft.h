#pragma once

#include <vector>

#include "engine/content/layout/json_draft.h"
#include "engine/content/layout/layout_tree.h"

namespace veltrane::inline Engine {

// A layout whose main object is its template.
class PrefabDraft final : public JsonDraft {
public:
    using JsonDraft::JsonDraft;

    std::vector<Ref<EngineObject>> Create() override;
    void Link(const AssetFinder& find) override { tree.Fill(find); }

private:
    LayoutTree tree{file};
};

// A scene has no objects of its own: they are built anew each time it is loaded.
class SceneDraft final : public JsonDraft {
public:
    using JsonDraft::JsonDraft;

    std::vector<Ref<EngineObject>> Create() override { return {}; }
    // Only shows whether it can be built.
    void Link(const AssetFinder& find) override { Build(find); }

    std::vector<Ref<GameObject>> Build(const AssetFinder& find) const;
};

}  // namespace veltrane::inline Engine
