#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/bundle/asset_draft.h"
#include "engine/content/layout/layout_tree.h"

namespace veltrane::inline Engine {

// The draft of a file that is written in JSON.
class JsonDraft : public AssetDraft {
public:
    JsonDraft(std::string file, std::string_view text);

protected:
    const std::string file;
    const std::shared_ptr<const Json> json;
};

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
