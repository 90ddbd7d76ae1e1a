#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/bundle/asset_draft.h"
#include "engine/scene/game_object.h"
#include "pack/source_file.h"

namespace veltrane::pack {

// Content files, tried out with the client's own decoders: what passes here loads there. Faults throw.
class AssetSet {
public:
    // References that this set cannot satisfy may lead into `fallback`.
    explicit AssetSet(const AssetSet* fallback = nullptr) : fallback(fallback) {}

    void Add(const SourceFile& file);
    // Once all are added: the lower-cased paths of the other files of this set that the file refers to.
    std::set<std::string> FindReferences(const SourceFile& file) const;

    // Once all are linked, by path in any case.
    bool Holds(const std::string& path, const ClassInfo& type) const;
    // Null unless it is a layout.
    GameObject* FindTemplate(const std::string& path) const;
    // Empty unless it is a scene.
    std::vector<Ref<GameObject>> BuildScene(const std::string& path) const;

private:
    // Pictures, fonts and sounds are large and refer to nothing, so only their classes are kept.
    struct Tried {
        std::vector<const ClassInfo*> classes;
        std::unique_ptr<AssetDraft> draft;
        Ref<EngineObject> mainObject;
    };

    EngineObject* Find(const std::string& path, const ClassInfo& type) const;

    const AssetSet* fallback;
    std::map<std::string, Tried> byPath;
};

}  // namespace veltrane::pack
