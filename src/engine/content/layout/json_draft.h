#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/bundle/asset_draft.h"
#include "engine/content/layout/value_reader.h"

namespace veltrane::inline Engine {

// The draft of a file that is written in JSON. Only these can refer to other assets.
class JsonDraft : public AssetDraft {
public:
    JsonDraft(std::string file, std::string_view text);

protected:
    const std::string file;
    const std::shared_ptr<const Json> json;
};

}  // namespace veltrane::inline Engine
