#include "pack/language_documents.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/text.h"
#include "engine/content/bundle/bundle_format.h"
#include "engine/content/content_error.h"
#include "engine/content/layout/value_reader.h"
#include "engine/content/text_asset.h"
#include "reflect/class.h"

namespace veltrane::pack {
namespace {

namespace fs = std::filesystem;

// The client asks for "native" + language among the built-in resources, which finds a text asset of that
// name in any folder and under any extension.
bool IsBuiltinDocument(const SourceFile& file, const AssetSet& builtin) {
    return ToLower(AssetNameOf(file.path)).starts_with("native") &&
           builtin.Holds(file.path, ClassOf<TextAsset>());
}

// "i18n/" + language + ".json"
bool IsDownloadedDocument(const SourceFile& file) {
    const fs::path path = ToLower(file.path);
    return path.parent_path() == "i18n" && path.extension() == ".json";
}

// The client reads the text as a text asset gives it, and takes JSON without comments.
void Check(const SourceFile& file) {
    const std::string text = TextAsset(file.Read()).GetText();
    const Json document = ParseJson(file.shown, text);
    if (Json::parse(text, nullptr, false).is_discarded())
        throw ContentError(file.shown, "a language document may hold no comments");
    const auto strings = document.is_object() ? document.find("strings") : document.end();
    if (strings == document.end() || !strings->is_array())
        throw ContentError(file.shown, R"(a language document is {"strings": [key, text, key, text, ...]})");
    for (size_t index = 0; index < strings->size(); ++index) {
        if (!(*strings)[index].is_string())
            throw ContentError(file.shown, fmt::format("strings[{}] is not a text", index));
    }
}

}  // namespace

void CheckLanguageDocuments(const Game& game, const AssetSet& builtin) {
    for (const SourceFile& file : game.builtin) {
        if (IsBuiltinDocument(file, builtin)) Check(file);
    }
    for (const auto& [key, package] : game.packages) {
        const SourceFile& file = package.files.front();
        if (package.kind == Package::Asset && IsDownloadedDocument(file)) Check(file);
    }
}

}  // namespace veltrane::pack
