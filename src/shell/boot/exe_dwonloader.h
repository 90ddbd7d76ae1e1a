#pragma once

#include <cstdint>
#include <string_view>

#include "base/callback.h"

namespace veltrane {

class VersionComparer {
public:
    // "a.b.c.d" as one number, a part that is no number counting as 0; -1 for any other number of parts.
    static int64_t GetVersion(std::string_view text);
    // Negative when the first is older.
    static int64_t Compare(std::string_view version1, std::string_view version2);
};

// The installer check of desktop builds (the name is spelled so).
class ExeDwonloader {
public:
    // When the server no longer accepts this application version, offers the new installer and quits.
    // Otherwise, and on any failure, calls `nextStep`.
    static void CheckDownload(Action nextStep);
};

}  // namespace veltrane
