/*
 * Turns a summary into text: warnings, totals, then what differs from the earlier version.
 * ToString returns early when there is no earlier version, so what follows may read
 * `earlierVersion` unchecked.
 */
#include <fmt/format.h>

#include <algorithm>

#include "pack/pack.h"

namespace veltrane::pack {
namespace {

// Applies to each list on its own, so the three together give at most 33 lines, the "more" lines
// included.
constexpr size_t maxListed = 10;

std::string Describe(const Summary::Amount& amount) {
    return fmt::format("{} {}, {} bytes", amount.files, amount.files == 1 ? "file" : "files", amount.bytes);
}

std::string List(std::string_view label, const std::vector<std::string>& keys) {
    std::string lines;
    for (size_t index = 0; index < std::min(keys.size(), maxListed); ++index)
        lines += fmt::format("  {} {}\n", label, keys[index]);
    // With 12 keys this adds "2 more". The test also keeps the unsigned subtraction from wrapping.
    if (keys.size() > maxListed) lines += fmt::format("  {} {} more\n", label, keys.size() - maxListed);
    return lines;
}

}  // namespace

std::string Summary::ToString() const {
    std::string text;
    for (const std::string& warning : warnings) text += fmt::format("Warning: {}\n", warning);
    text += fmt::format("Version {}: {}\n", version, Describe(all));
    if (shipped.files > 0) text += fmt::format("In the install: {}\n", Describe(shipped));
    // Has to precede the next test, which would call this the first version.
    if (!earlierVersion && earlierUnreadable) return text;
    if (!earlierVersion) return text + "It is the first version on this server.\n";
    // A removal downloads nothing, so it is tested separately.
    if (toDownload.files == 0 && removed.empty())
        return text + fmt::format("No asset changed since version {}.\n", *earlierVersion);

    text += fmt::format("Since version {}: {} added, {} changed, {} removed; to download: {}\n",
                        *earlierVersion, added.size(), changed.size(), removed.size(), Describe(toDownload));
    return text + List("added", added) + List("changed", changed) + List("removed", removed);
}

}  // namespace veltrane::pack
