#pragma once

#include "pack/asset_set.h"
#include "pack/game.h"

namespace veltrane::pack {

// Throws an Error that names the file and what it lacks when the client could not boot the game: the
// splash and boot scenes, the entry module, the default font, and the loading view, its picture and the
// message box, with the elements that the boot fills in. Gives the path of the entry module, and how the boot
// scene names it.
std::pair<std::string, EntryNaming> CheckBoot(const Game& game, const AssetSet& builtin,
                                              const AssetSet& content);

// What the boot shows before it can download anything, but does not ship: only the browser build, which takes
// it from the server, can then start. One warning each.
std::vector<std::string> UnshippedBootFiles(const Game& game);

}  // namespace veltrane::pack
