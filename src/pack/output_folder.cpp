#include "pack/output_folder.h"

#include "base/files.h"

namespace veltrane::pack {

std::optional<std::string> OutputFolder::Read(const std::string& path) const {
    if (!std::filesystem::is_regular_file(root / path)) return std::nullopt;
    return ReadFile(root / path);
}

void OutputFolder::Write(const std::string& path, std::string_view content) const {
    if (Read(path) != content) WriteFile(root / path, content);
}

void OutputFolder::WriteIfMissing(const std::string& path, std::string_view content) const {
    if (!Read(path)) WriteFile(root / path, content);
}

void OutputFolder::Remove(const std::string& path) const {
    if (StaysInsideFolder(path)) std::filesystem::remove(root / std::filesystem::path(path).relative_path());
}

std::vector<std::string> OutputFolder::ListFiles() const {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(root, missing)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace veltrane::pack
