/*
 * Decodes content files, indexes the results by lower-cased path and resolves the references
 * between them. Adding comes first for all files, because linking looks its targets up in the
 * finished index. A reference that misses goes on to the fallback set if there is one and throws
 * otherwise, whereas the public look-ups by path consult this set alone.
 */
#include "pack/asset_set.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/text.h"
#include "engine/content/content_error.h"
#include "engine/content/layout/json_draft.h"
#include "engine/content/layout/layout_draft.h"

namespace veltrane::pack {

void AssetSet::Add(const SourceFile& file) {
    if (!HasAssetExtension(file.path))
        throw ContentError(file.shown, "no kind of asset has this extension; raw files go below content/raw");
    auto draft = DecodeAsset(file.shown, file.Read());
    const auto objects = draft->Create();

    Tried& tried = byPath[ToLower(file.path)];
    // Recorded before the return below, so that files whose draft is dropped can still be checked
    // by class.
    for (const auto& object : objects) tried.classes.push_back(&object->GetClass());
    if (!dynamic_cast<JsonDraft*>(draft.get())) return;
    tried.draft = std::move(draft);
    if (!objects.empty()) tried.mainObject = objects.front();
}

std::set<std::string> AssetSet::FindReferences(const SourceFile& file) const {
    const std::string own = ToLower(file.path);
    std::set<std::string> references;
    // A file that was never added makes at() throw, while one without a kept draft simply has no
    // references.
    if (AssetDraft* draft = byPath.at(own).draft.get()) {
        draft->Link([&](const std::string& path, const ClassInfo& type) {
            const std::string target = ToLower(path);
            // References to the file itself or into the fallback are not reported, but they are
            // still resolved below, so a dangling one or one of the wrong class throws.
            if (target != own && byPath.contains(target)) references.insert(target);
            return Find(path, type);
        });
    }
    return references;
}

bool AssetSet::Holds(const std::string& path, const ClassInfo& type) const {
    const auto found = byPath.find(ToLower(path));
    // A file may decode to several objects, and one of a fitting class is enough.
    return found != byPath.end() &&
           std::ranges::any_of(found->second.classes, [&](const ClassInfo* held) { return held->IsA(type); });
}

GameObject* AssetSet::FindTemplate(const std::string& path) const {
    const auto found = byPath.find(ToLower(path));
    return found == byPath.end() ? nullptr : dynamic_cast<GameObject*>(found->second.mainObject.Get());
}

std::vector<Ref<GameObject>> AssetSet::BuildScene(const std::string& path) const {
    const auto found = byPath.find(ToLower(path));
    const auto* scene =
        found == byPath.end() ? nullptr : dynamic_cast<SceneDraft*>(found->second.draft.get());
    // Covers an unknown path, an entry without a draft and a draft of another kind alike.
    if (!scene) return {};
    return scene->Build(
        [this](const std::string& target, const ClassInfo& type) { return Find(target, type); });
}

EngineObject* AssetSet::Find(const std::string& path, const ClassInfo& type) const {
    const auto found = byPath.find(ToLower(path));
    if (found == byPath.end()) {
        if (fallback) return fallback->Find(path, type);
        throw Error(fmt::format("dangling reference to \"{}\"", path));
    }
    const Tried& tried = found->second;
    if (std::ranges::none_of(tried.classes, [&](const ClassInfo* held) { return held->IsA(type); }))
        throw Error(fmt::format("\"{}\" is not a {}", path, type.ShortName()));
    // Null when the draft was not kept, as for a picture; the class check above is then the whole
    // test.
    return tried.mainObject.Get();
}

}  // namespace veltrane::pack
