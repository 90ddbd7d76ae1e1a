#pragma once

#include <string>
#include <string_view>

#include "engine/scene/engine_object.h"

namespace veltrane::inline Engine {

// A file of a bundle as it stands, text or not.
class TextAsset final : public EngineObject {
public:
    static void Describe(Class<TextAsset>& type);

    explicit TextAsset(std::string content) : content(std::move(content)) {}

    std::string_view GetContent() const { return content; }
    // As well-formed UTF-8, without a byte-order mark.
    std::string GetText() const;

private:
    std::string content;
};

}  // namespace veltrane::inline Engine
