#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/config.h"

// The server's JSON files. Their readers skip unknown keys, give nothing for an empty text or "null", and
// throw for anything else that is not the record.
namespace veltrane {

// "vconfig.json" of one version.
struct ABConfig {
    static std::optional<ABConfig> Parse(std::string_view text);
    std::string ToJson() const;

    // Of the packed catalogue. None when the file names none, so that no download can match it.
    std::optional<std::string> hashCode;
    int32_t size = 0;
    // Check the hash of every download.
    bool enableHC = false;
    // The higher, the more failures are logged as errors.
    int32_t errorLevel = 0;
    // Download slots.
    int32_t dtc = 0;
};

std::optional<TSConfig> ParseReviewList(std::string_view text);

// The line of the review list that names this build.
struct ReviewEntry {
    static std::optional<ReviewEntry> Find(const TSConfig& list, std::string_view applicationVersion,
                                           int32_t gameId);

    std::string text;
    bool locksVersion = false;  // to that of the shipped catalogue
};

}  // namespace veltrane
