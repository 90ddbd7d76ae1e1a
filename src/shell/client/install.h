#pragma once

#include <filesystem>
#include <string>

// Both throw an Error of one line when the folder cannot be used.
namespace veltrane {

// Takes the settings, built-in resources and streaming assets from there. Gives the name of the first scene.
std::string UseInstall(const std::filesystem::path& folder);

// Makes it the persistent data folder, created if need be.
void UseDataFolder(const std::filesystem::path& folder);

}  // namespace veltrane
