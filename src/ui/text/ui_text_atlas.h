#pragma once

#include <vector>

#include "ui/text/ui_text_sprite.h"

namespace veltrane {

// A set of bits.
enum class UITextAtlasEnum {
    None = 0,
    Group1 = 2,
    Group2 = 4,
    Group3 = 8,
    Group4 = 16,
    Group5 = 32,
    Group6 = 64,
    Group7 = 128,
    Group8 = 256,
};
void Describe(Enum<UITextAtlasEnum>& type);

// Offers the children of its object, which it hides, as the inline sprites of one group. A group has only
// one atlas at a time.
class UITextAtlas final : public Component {
public:
    static void Describe(Class<UITextAtlas>& type);

    // The templates of any of these groups, in the order in which they were registered. The list holds until
    // an atlas is created or destroyed.
    static const std::vector<UITextSprite*>& GetMatchSprites(UITextAtlasEnum testGroup);

    // Read once, at creation.
    UITextAtlasEnum group = UITextAtlasEnum::Group1;

private:
    void OnCreate() override;
    void OnDestroy() override;

    UITextAtlasEnum useGroup = UITextAtlasEnum::None;
    std::vector<Ref<UITextSprite>> sprites;
};

}  // namespace veltrane
