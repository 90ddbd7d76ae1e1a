#pragma once

#include "pack/asset_set.h"
#include "pack/game.h"

namespace veltrane::pack {

// Throws unless each language document of the game reads as the client reads one: the built-in text assets
// whose name, without folder and extension, starts with "native", and those that it downloads from "i18n/".
void CheckLanguageDocuments(const Game& game, const AssetSet& builtin);

}  // namespace veltrane::pack
