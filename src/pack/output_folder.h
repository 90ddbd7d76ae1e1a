#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrane::pack {

// A folder that the tool writes into, and may have written into before. Paths are relative to it.
class OutputFolder {
public:
    explicit OutputFolder(std::filesystem::path root) : root(std::move(root)) {}

    std::optional<std::string> Read(const std::string& path) const;
    // Leaves a file that already has this content alone, so that its date tells when it last changed.
    void Write(const std::string& path, std::string_view content) const;
    void WriteIfMissing(const std::string& path, std::string_view content) const;
    void Remove(const std::string& path) const;
    // The names of the files directly in it.
    std::vector<std::string> ListFiles() const;

private:
    std::filesystem::path root;
};

// Takes away the temporary files that packs which were killed left anywhere below the folder. Only for a
// folder that this process holds the lock of, so that no other pack is writing there.
void RemoveLeftovers(const std::filesystem::path& folder);

}  // namespace veltrane::pack
