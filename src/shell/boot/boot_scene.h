#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/boot/boot_component.h"

namespace veltrane {

// The scene that the splash leads on to.
inline constexpr char bootSceneName[] = "root";

// The boot component of the built boot scene: the one enabled `root` or `root_webgl` on an active object.
// Throws an Error when there is none, as nothing else goes on from the boot scene, or more than one, as each
// would run a boot of its own. Those of the first scene, `firstScene` named `firstSceneName`, count as well,
// since one there would start a boot before the splash leads on. Both the client, before it starts the
// first scene and again before it loads the boot scene, and the packing tool ask it.
BootComponent& TheBootComponent(const std::vector<Ref<GameObject>>& objects,
                                const std::vector<Ref<GameObject>>& firstScene = {},
                                std::string_view firstSceneName = {});

}  // namespace veltrane
