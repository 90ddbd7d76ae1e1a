#pragma once

#include "pack/game.h"

namespace veltrane::pack {

// Throws unless every module that the game publishes compiles and links as the client's engine does it, with
// each static import leading to a module that is published with it. The message names the module by its
// path in the game folder, with the line. CommonJS files and JSON documents are only checked where a module
// imports them, since the client reads them otherwise.
void CheckScripts(const Game& game);

}  // namespace veltrane::pack
