#include "pack/output_folder.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <system_error>

#include "base/error.h"
#include "base/files.h"

namespace veltrane::pack {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view temporaryPrefix = ".~";

// ".~<process>-<count>"
bool IsTemporaryName(std::string_view name) {
    if (!name.starts_with(temporaryPrefix)) return false;
    name.remove_prefix(temporaryPrefix.size());
    const size_t dash = name.find('-');
    const auto isNumber = [](std::string_view digits) {
        return !digits.empty() &&
               std::ranges::all_of(digits, [](char digit) { return digit >= '0' && digit <= '9'; });
    };
    return dash != name.npos && isNumber(name.substr(0, dash)) && isNumber(name.substr(dash + 1));
}

// Readers find the old file or the new one, never a part. The temporary file has a name of this process's
// own, so that whatever else writes into the folder never shares it, and a hidden one, so that nothing takes
// it for content; a pack that is killed leaves it behind, for the next one to take away.
void Replace(const fs::path& file, std::string_view content) {
    static std::atomic<uint64_t> written;
    const fs::path temporary =
        file.parent_path() / fmt::format("{}{}-{}", temporaryPrefix, getpid(), ++written);
    std::error_code problem;
    fs::create_directories(file.parent_path(), problem);
    if (!problem) {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) problem.assign(errno ? errno : EIO, std::generic_category());
    }
    if (!problem) fs::rename(temporary, file, problem);
    if (!problem) return;
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw Error(fmt::format("cannot write {}: {}", file.string(), problem.message()));
}

}  // namespace

std::optional<std::string> OutputFolder::Read(const std::string& path) const {
    if (!std::filesystem::is_regular_file(root / path)) return std::nullopt;
    return ReadFile(root / path);
}

void OutputFolder::Write(const std::string& path, std::string_view content) const {
    if (Read(path) != content) Replace(root / path, content);
}

void OutputFolder::WriteIfMissing(const std::string& path, std::string_view content) const {
    if (!Read(path)) Replace(root / path, content);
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

void RemoveLeftovers(const fs::path& folder) {
    // What cannot be taken away now only takes room, and the next pack tries again.
    std::vector<fs::path> leftovers;
    std::error_code problem;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, problem);
    for (; !problem && entry != fs::end(entry); entry.increment(problem)) {
        std::error_code ignored;
        if (IsTemporaryName(entry->path().filename().native()) && !entry->is_directory(ignored))
            leftovers.push_back(entry->path());
    }
    for (const fs::path& file : leftovers) fs::remove(file, problem);
}

}  // namespace veltrane::pack
