#pragma once

#include "pack/game.h"

namespace veltrane::pack {

// Throws unless each language document of the game reads as the client reads one: the built-in ones, which
// the client finds by a name that starts with "native", and those that it downloads from "i18n/".
void CheckLanguageDocuments(const Game& game);

}  // namespace veltrane::pack
