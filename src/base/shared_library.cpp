#include "base/shared_library.h"

#include <dlfcn.h>

#include "base/error.h"

namespace veltrane {

SharedLibrary::SharedLibrary(const std::string& name) : handle(dlopen(name.c_str(), RTLD_LAZY)) {
    if (!handle) throw Error(dlerror());
}

void* SharedLibrary::FindAddress(const char* symbol) const {
    void* address = dlsym(handle, symbol);
    if (!address) throw Error(std::string("a library lacks the function ") + symbol);
    return address;
}

}  // namespace veltrane
