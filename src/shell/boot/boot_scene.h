#pragma once

#include <string>
#include <vector>

#include "shell/boot/boot_component.h"

namespace veltrane {

// The scene that the splash leads on to.
inline constexpr char bootSceneName[] = "root";

// The boot component of the built boot scene: the one enabled `root` or `root_webgl` on an active object.
// Throws an Error when there is none, as nothing else goes on from the boot scene, or more than one, as each
// would run a boot of its own. Both the client, before it loads the scene, and the packing tool ask it.
BootComponent& TheBootComponent(const std::vector<Ref<GameObject>>& objects);

}  // namespace veltrane
