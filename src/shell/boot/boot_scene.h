#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shell/boot/boot_component.h"

namespace veltrane {

// The scene that the splash leads on to.
inline constexpr char bootSceneName[] = "root";

class Logo;

// The Logo of the first scene, `firstScene` named `firstSceneName`: one enabled on an active object, as only
// such a one starts and leads on to the boot scene. Throws an Error when there is none, naming a boot
// component that stands in its place. Both the client, before it starts the first scene, and the packing tool
// ask it.
Logo& TheLogo(const std::vector<Ref<GameObject>>& firstScene, std::string_view firstSceneName);

// The boot component of the built boot scene: the one enabled `root` or `root_webgl` on an active object.
// Throws an Error when there is none, as nothing else goes on from the boot scene, or more than one, as each
// would run a boot of its own. Those of the first scene, `firstScene` named `firstSceneName`, count as well,
// since one there would start a boot before the splash leads on. Both the client, before it starts the
// first scene and again before it loads the boot scene, and the packing tool ask it.
BootComponent& TheBootComponent(const std::vector<Ref<GameObject>>& objects,
                                const std::vector<Ref<GameObject>>& firstScene = {},
                                std::string_view firstSceneName = {});

// Throws an Error when the boot component does not run the boot of a build that is, or is not, the browser's:
// root_webgl runs the browser build's own, which takes no command line and finds its scripts in the install,
// while root runs every build's and hands over to root_webgl in the browser. Asked by the client and the
// packing tool.
void CheckBootPlatform(const BootComponent& component, bool isBrowser);

}  // namespace veltrane
