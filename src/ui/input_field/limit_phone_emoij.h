#pragma once

#include <string>

#include "engine/scene/game_object.h"

namespace veltrane {

// Keeps emoji, and all else beyond the basic multilingual plane, out of the input field on its object.
// Layouts rely on the spelling of the name.
class LimitPhoneEmoij final : public Component {
public:
    static void Describe(Class<LimitPhoneEmoij>& type);

    // Each half of a surrogate pair becomes a replacement character.
    static char16_t onValidateInput(const std::string& text, int32_t index, char16_t typed);

private:
    void OnFirstFrame() override;
};

}  // namespace veltrane
