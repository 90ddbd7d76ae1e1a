/*
 * Parses the text on construction, using `file` because `path` is already moved from; `file` must
 * stay declared before `json`.
 */
#include "engine/content/layout/json_draft.h"

#include <nlohmann/json.hpp>

namespace veltrane::inline Engine {

JsonDraft::JsonDraft(std::string path, std::string_view text)
    : file(std::move(path)), json(std::make_shared<Json>(ParseJson(file, text))) {}

}  // namespace veltrane::inline Engine
