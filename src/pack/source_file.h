#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::pack {

// Of one name in a path, in bytes: what the file systems of servers and devices allow.
inline constexpr size_t maxNameLength = 255;

// A file that goes into the game. Its content is read each time it is needed, so that a large game does not
// have to fit into memory.
struct SourceFile {
    std::string Read() const;
    uintmax_t Size() const;

    std::string path;   // as the client knows it
    std::string shown;  // as messages name it
    std::filesystem::path file;
    std::optional<std::string_view> compiledIn;  // in place of `file`
};

// The files below one folder of the game, sorted by path, without hidden ones. Follows symbolic links, and
// throws for one that leads back into a folder that holds it. A folder that does not exist has none.
std::vector<SourceFile> ListFiles(const std::filesystem::path& gameFolder, const std::string& folder);

// The modules below "scripts" and the bridge's start-up modules. All but JSON ones are given `extension`.
std::vector<SourceFile> ListModules(const std::filesystem::path& gameFolder, const std::string& extension);

// Throws when two paths are the same but for their case. `whySame`, when given, goes after the line for
// two that are the same.
void CheckDistinct(const std::vector<SourceFile>& files, std::string_view whySame = {});

}  // namespace veltrane::pack
