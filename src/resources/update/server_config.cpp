/*
 * Turns the server's JSON texts into records and picks the review entry for this build. Both
 * parsers go through ParseRecord, which tells an absent record from a broken one, and ReadField,
 * which leaves a field at its default when the key is missing or null.
 */
#include "resources/update/server_config.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/error.h"
#include "base/maths.h"
#include "base/text.h"

namespace veltrane {
namespace {

using Json = nlohmann::json;

// Blank text and "null" both come back as a null value, which the callers turn into an empty
// optional. Malformed JSON throws from the parser, and a valid "[1]" throws here.
Json ParseRecord(std::string_view text) {
    if (Trim(WithoutByteOrderMark(text)).empty()) return nullptr;
    Json record = Json::parse(text);
    if (!record.is_object() && !record.is_null()) throw Error("the text is not a JSON object");
    return record;
}

template <class T>
void ReadField(const Json& record, const char* key, T& field) {
    const auto found = record.find(key);
    if (found == record.end() || found->is_null()) return;
    if constexpr (std::is_same_v<T, int32_t>) {
        // Read as a double first, so that 5.0 is accepted for 5. A quoted "5" throws.
        field = ToInt(found->get<double>());
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        field = found->get<std::string>();
    } else {
        found->get_to(field);
    }
}

}  // namespace

std::optional<ABConfig> ABConfig::Parse(std::string_view text) {
    const Json record = ParseRecord(text);
    if (record.is_null()) return std::nullopt;
    ABConfig config;
    ReadField(record, "hashCode", config.hashCode);
    ReadField(record, "size", config.size);
    ReadField(record, "enableHC", config.enableHC);
    ReadField(record, "errorLevel", config.errorLevel);
    ReadField(record, "dtc", config.dtc);
    return config;
}

std::string ABConfig::ToJson() const {
    // The hash goes through the JSON library for its quotes and escapes. Without one it prints
    // null, which Parse reads back as none.
    return fmt::format(R"({{"hashCode":{},"size":{},"enableHC":{},"errorLevel":{},"dtc":{}}})",
                       hashCode ? Json(*hashCode).dump() : "null", size, enableHC, errorLevel, dtc);
}

std::optional<TSConfig> ParseReviewList(std::string_view text) {
    const Json record = ParseRecord(text);
    if (record.is_null()) return std::nullopt;
    TSConfig list;
    ReadField(record, "t", list.t);
    return list;
}

std::optional<ReviewEntry> ReviewEntry::Find(const TSConfig& list, std::string_view applicationVersion,
                                             int32_t gameId) {
    // The comma keeps version 1.2 from matching an entry for 1.20.
    const std::string start = fmt::format("{},", applicationVersion);
    // Found anywhere, so that game 1 also matches "id12". Lists in use may rely on that.
    const std::string game = fmt::format("id{}", gameId);
    for (const std::string& piece : Split(list.t, ';')) {
        const std::string entry(Trim(piece));
        if (entry.starts_with(start) && entry.find(game) != entry.npos)
            return ReviewEntry{entry, !entry.starts_with(start + "0.0.0.0,0,0")};
    }
    return std::nullopt;
}

}  // namespace veltrane
