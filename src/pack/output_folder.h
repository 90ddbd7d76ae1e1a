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

}  // namespace veltrane::pack
