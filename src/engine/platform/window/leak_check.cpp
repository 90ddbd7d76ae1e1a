#include "engine/platform/window/leak_check.h"

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>

// The message bus library, which SDL's X11 driver loads, loses a block of its own, and the JVM keeps
// pointers where the checker does not look.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libjvm.so"; }
// Tracking thread-local storage misreads that of libraries loaded late, and crashes the checker.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace veltrane::inline Engine {

void KeepDriversLoadedForLeakCheck() {
#ifdef __SANITIZE_ADDRESS__
    for (const link_map* library = _r_debug.r_map; library; library = library->l_next)
        dlopen(library->l_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace veltrane::inline Engine
