#pragma once

#include "pack/game.h"

namespace veltrane::pack {

// Throws unless every file that the game publishes among its scripts compiles as the client's engine compiles
// it, with each static import leading to a module that is published with it: every `.js` and `.mjs` file as
// modules, linked; every `.cjs` file as `require` compiles it; every JSON document as JSON.parse reads it.
// The entry module is CommonJS when the name that RootScript leads to is a `.cjs` (RunsAsCommonJs), and a
// module otherwise. An import or a RootScript that leads to a `.cjs` file must name its `.cjs`, the only way
// a device tells CommonJS. The message names the file by its path in the game folder, with the line.
// An import, or the entry module that RootScript of the boot scene names, spelt otherwise than its file
// in case is refused when the game publishes browser scripts, which are read where case counts, and
// otherwise gives one of the warnings that this returns.
std::vector<std::string> CheckScripts(const Game& game);

}  // namespace veltrane::pack
