#include "base/error.h"

#include <dlfcn.h>
#include <execinfo.h>

#include "base/text.h"

namespace veltrane {

StackTrace StackTrace::Capture() {
    constexpr int maxFrames = 24;
    void* addresses[maxFrames];
    const int count = backtrace(addresses, maxFrames);
    StackTrace trace;
    if (count > 1) trace.frames.assign(addresses + 1, addresses + count);
    return trace;
}

std::string StackTrace::ToString() const {
    std::string text;
    for (void* address : frames) {
        // Frames without a name are left out: their addresses differ from run to run, and crash
        // reports are told apart by their text.
        Dl_info symbol;
        if (!dladdr(address, &symbol) || !symbol.dli_sname) continue;
        text += Demangle(symbol.dli_sname);
        text += '\n';
    }
    return text;
}

Error::Error(const std::string& message) : runtime_error(message), stack(StackTrace::Capture()) {}

std::string StackOf(const std::exception& exception) {
    const auto* error = dynamic_cast<const Error*>(&exception);
    return error ? error->GetStack() : StackTrace::Capture().ToString();
}

}  // namespace veltrane
