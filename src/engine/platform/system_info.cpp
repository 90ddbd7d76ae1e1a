/*
 * Answers questions about the device from environment variables, system calls and small system
 * files, asking afresh on each call and caching nothing.
 */
#include "engine/platform/system_info.h"

#include <fmt/format.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "base/md5.h"
#include "engine/scene/application.h"
#include "reflect/class.h"

namespace veltrane::inline Engine {
namespace {

using enum SystemLanguage;

// The first prefix that fits wins.
constexpr std::pair<std::string_view, SystemLanguage> localePrefixes[] = {
    {"zh_TW", ChineseTraditional},
    {"zh_HK", ChineseTraditional},
    {"zh", ChineseSimplified},
    {"ar", Arabic},
    {"de", German},
    {"en", English},
    {"es", Spanish},
    {"fr", French},
    {"id", Indonesian},
    {"it", Italian},
    {"ja", Japanese},
    {"ko", Korean},
    {"pt", Portuguese},
    {"ru", Russian},
    {"th", Thai},
    {"tr", Turkish},
    {"vi", Vietnamese},
};

// LC_ALL overrides LC_MESSAGES, which overrides LANG, and an empty variable counts as unset. The
// view points into the environment, so it holds only until that variable changes.
std::string_view LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return "";
}

}  // namespace

void Describe(Enum<SystemLanguage>& type) {
    // Position alone ties a name to its value, so this list must keep the order of the enum.
    type.Names({"Unknown", "Arabic", "ChineseSimplified", "ChineseTraditional", "English", "French", "German",
                "Indonesian", "Italian", "Japanese", "Korean", "Portuguese", "Russian", "Spanish", "Thai",
                "Turkish", "Vietnamese"});
}

void SystemInfo::Describe(Class<SystemInfo>& type) {
    type.Property<&GetLanguage>("language");
    type.Property<&GetOperatingSystem>("operatingSystem");
    type.Property<&GetMemorySize>("memorySize");
    type.Property<&GetDeviceIdentifier>("deviceIdentifier");
}

SystemLanguage SystemInfo::GetLanguage() {
    for (const auto& [prefix, language] : localePrefixes) {
        // "zh_TW.UTF-8" stops at "zh_TW", while "zh_CN.UTF-8" goes on to "zh". The locale "C" fits
        // no prefix and gives Unknown.
        if (LocaleName().starts_with(prefix)) return language;
    }
    return Unknown;
}

std::string SystemInfo::GetOperatingSystem() {
    utsname system{};
    uname(&system);
    return fmt::format("{} {} {}", system.sysname, system.release, system.machine);
}

int32_t SystemInfo::GetMemorySize() {
    // Widened before the product, which passes 32 bits: 2097152 pages of 4096 bytes are 8589934592
    // bytes, and shifting by 20 gives 8192.
    return static_cast<int32_t>(int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE) >> 20);
}

int64_t SystemInfo::GetMemoryInUse() {
    int64_t mappedPages = 0, residentPages = 0;
    // The first two fields count pages. If the file cannot be read, both stay 0 and so does the
    // result.
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

std::string SystemInfo::GetDeviceIdentifier() {
    std::string machine;
    std::ifstream("/etc/machine-id") >> machine;
    // Hashing the application's identifier along with the machine's gives two applications on one
    // device different results.
    return machine.empty() ? "" : Md5Hex(Application::identifier + ":" + machine);
}

}  // namespace veltrane::inline Engine
