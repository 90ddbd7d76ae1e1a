#include "devtools/log_text.h"

#include <re2/re2.h>

#include "base/text.h"

namespace veltrane {

std::string WithoutTimeStamps(std::string_view message) {
    // Never destroyed, because other threads may log while the process ends.
    static const LazyRE2 timeReg = {R"(\[\d+:\d+:\d+.\d+\])"};
    std::string text = SanitizeUtf8(message);
    RE2::GlobalReplace(&text, *timeReg, "");
    return text;
}

std::string FirstUtf16Units(std::string_view text, size_t count) {
    return ToUtf8(ToUtf16(text).substr(0, count));
}

}  // namespace veltrane
