/*
 * Reopens every library in the dynamic linker's list with flags that load nothing new but keep it
 * from being unloaded.
 */
#include "engine/platform/window/leak_check.h"

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#endif

namespace veltrane::inline Engine {

void KeepDriversLoadedForLeakCheck() {
#ifdef __SANITIZE_ADDRESS__
    for (const link_map* library = _r_debug.r_map; library; library = library->l_next)
        dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace veltrane::inline Engine
