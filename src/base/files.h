#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Failures throw an Error that names the file and the cause.
namespace veltrane {

std::string ReadFile(const std::filesystem::path& path);

// What a file is written under until it is whole, beside its own name: "version.txt.~writing".
inline constexpr char temporarySuffix[] = ".~writing";

enum class Durability {
    SurvivesKill,       // of the process
    SurvivesPowerLoss,  // synced to the disk before it takes the old file's place
};

// Writes under a temporary name and renames, so that readers find the old file or the new one and never
// a part. Creates the folders on the way. Two threads must not write the same path at once.
void WriteFile(const std::filesystem::path& path, std::string_view content,
               Durability durability = Durability::SurvivesKill);

// False for a path that could lead out of the folder it is appended to: one with a ".." element or a NUL.
bool StaysInsideFolder(std::string_view relativePath);

}  // namespace veltrane
