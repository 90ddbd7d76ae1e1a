/*
 * Finds and reads script modules in one of two ways, chosen by whether the root is empty: plain
 * files on disk, or scrambled text assets in bundles. Both go through GetFullPath, so a module is
 * looked up, read and reported for debugging under the same path. A module that is not there gives
 * false or nullopt.
 */
#include "shell/scripting/js_loader.h"

#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "engine/content/player_settings.h"
#include "engine/content/text_asset.h"
#include "engine/scene/application.h"
#include "resources/catalogue/catalogue_file.h"
#include "resources/loader/asset.h"
#include "resources/res_loader.h"
#include "script/script_file.h"

namespace veltrane {
namespace {

// Joined as text, so that a specifier that begins with "/" stays below the folder.
std::filesystem::path PlainFile(const std::string& fullPath) {
    // "/main.js" ends up as "scripts//main.js", whereas the path operator / would drop the folder
    // and give "/main.js".
    return JSLoader::GetPlainFolder().string() + "/" + fullPath;
}

}  // namespace

bool JSLoader::FileExists(const std::string& filepath) {
    const std::string fullPath = GetFullPath(filepath);
    if (std::error_code ignored; root.empty())
        return std::filesystem::is_regular_file(PlainFile(fullPath), ignored);
    const Asset* asset = ResLoader::LoadAsset(GetJSAssetPath(fullPath));
    return asset && asset->Contains(fullPath);
}

std::optional<std::string> JSLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
    debugpath = GetFullPath(filepath);
    if (!root.empty()) return ReadBundled(debugpath);
    if (!FileExists(filepath)) return std::nullopt;
    // Qualified, because the member function of the same name hides the free one.
    return SanitizeUtf8(veltrane::ReadFile(PlainFile(debugpath)));
}

std::optional<std::string> JSLoader::ReadBundled(const std::string& fullPath) {
    const Asset* asset = ResLoader::LoadAsset(GetJSAssetPath(fullPath));
    // No bundle, no such file in it, or a file that is not text: each gives nullopt.
    const auto* file = asset ? dynamic_cast<const TextAsset*>(asset->Load(fullPath)) : nullptr;
    if (!file) return std::nullopt;
    if (!bKey) bKey = PlayerSettings::Current().scriptKey;
    // Unscrambled first, because the stored bytes need not be valid UTF-8 and cleaning them before
    // would change the script.
    return SanitizeUtf8(Scramble(std::string(file->GetContent()), *bKey));
}

std::string JSLoader::EnsureExtension(const std::string& filepath) const {
    // The last dot counts only if no slash follows it. With ".js", "a.b/c" becomes "a.b/c.js",
    // "lib/x.ts" becomes "lib/x.js" and "data.json" stays.
    const size_t dot = filepath.find_last_of("./");
    if (dot == filepath.npos || filepath[dot] == '/') return filepath + fileExt;
    const std::string_view extension = std::string_view(filepath).substr(dot);
    // Only the extension changes, though the same letters may stand in the name of a folder.
    return extension == ".json" ? filepath : filepath.substr(0, dot) + fileExt;
}

std::string JSLoader::GetFullPath(const std::string& filepath) const {
    return (std::filesystem::path(root) / EnsureExtension(filepath)).string();
}

std::string JSLoader::GetJSAssetPath(const std::string& path) { return ScriptBundleName(path); }

std::filesystem::path JSLoader::GetPlainFolder() {
    return std::filesystem::path(Application::streamingAssetsPath) / "scripts";
}

}  // namespace veltrane
