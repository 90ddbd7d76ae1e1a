#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas/text.h"
#include "ui/text/text_symbols.h"
#include "ui/text/ui_text_atlas.h"

namespace veltrane {

// Where a glyph or sprite stands in a line that is higher than itself.
enum class UITextLineAlignEnum { Center, Bottom, Top };
void Describe(Enum<UITextLineAlignEnum>& type);

// Rich text with a markup of its own (see ParseSymbol), links, and inline sprites that appear wherever the
// text spells their name. Lines break at any character, except before those that must not begin a line.
// Positions count UTF-16 units.
class UIText final : public Text {
public:
    static void Describe(Class<UIText>& type);

    // Replaces the characters that must not begin a line, for every text from its next layout on.
    static void UpdateLineBreakingFollowingCharacters(std::string_view characters);
    static bool CheckLineBreakingFollowing(char16_t checkChar);

    bool IsUseAtlas() const { return useAtlas; }
    void SetUseAtlas(bool value) { Change(useAtlas, value); }
    UITextAtlasEnum GetUseAtlasGroup() const { return useAtlasGroup; }
    void SetUseAtlasGroup(UITextAtlasEnum value) { Change(useAtlasGroup, value); }
    UITextLineAlignEnum GetTextLineAlign() const { return textLineAlign; }
    void SetTextLineAlign(UITextLineAlignEnum value) { Change(textLineAlign, value); }
    // Added after every glyph.
    float GetCharacterSpacing() const { return characterSpacing; }
    void SetCharacterSpacing(float value);
    bool IsEnableLineBreaking() const { return enableLineBreaking; }
    void SetEnableLineBreaking(bool value) { Change(enableLineBreaking, value); }

    // Of all lines as wrapped, also the truncated ones.
    float GetPreferredWidth() override;
    float GetPreferredHeight() override;
    // How many lines are drawn.
    int32_t GetRenderLines();

    std::optional<std::string> GetUrlAtPosition(Vector2 screenPoint);

    // Lays the text out now.
    void ProcessText();

    void SetAllDirty() override;
    void OnRectSizeChanged() override;

private:
    // A glyph or a sprite.
    struct LineObject {
        size_t index = 0;  // for a sprite, of the last character of its name
        // At first x is within the line. In a drawn line, the pen on the baseline or the sprite's pivot.
        Rect box;
        bool isGlyph = true;
        Handle<UITextSprite> sprite;
        FontStyle style = FontStyle::Normal;
        Color32 color;
        std::optional<Rect> bar;  // underline or strike, from the pen
    };

    struct Line {
        size_t firstObject = 0, objectCount = 0;
        float lineHight = 0;
        float lineWidth = 0;
        float willRenderYAt = 0;  // down from the top of the text
    };

    // The font's metrics at the size of this text.
    struct Metrics {
        float ascent, topMargin, lineGap;
    };

    void AddGlyphs(Font& font, MeshBuilder& mesh) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    // ui_text_layout.cpp
    void ReqeustCharacters(Font& font);
    bool ReadsMarkup(const MarkupFlags& flags) const { return IsRichText() && !flags.ended; }
    bool SkipTag(size_t& cursor, MarkupFlags& flags);
    UITextSprite* MatchSymbol(std::u16string_view text, size_t& offset) const;
    void BreakIntoLines(Font& font, const Metrics& metrics);
    float GetFollowingWidth(Font& font, size_t index, const GlyphForm& form) const;
    void AddGlyph(size_t index, float advance, const GlyphForm& form, const MarkupFlags& flags);
    void AddObject(LineObject object, float gapAfter);
    void StackLines(const Metrics& metrics);
    void PlaceObjects(const Metrics& metrics);

    void ProcessTextIfNeeded();
    std::span<const LineObject> GetDrawnObjects() const;
    void ReturnSprites();

    bool useAtlas = false;
    UITextAtlasEnum useAtlasGroup = UITextAtlasEnum::None;
    UITextLineAlignEnum textLineAlign = UITextLineAlignEnum::Bottom;
    float characterSpacing = 0;
    bool enableLineBreaking = true;

    // These keep their room from one layout to the next, which therefore allocates nothing.
    std::vector<Color> nextColorList;
    std::vector<LineObject> objects;
    std::vector<Line> lineList;
    size_t renderLines = 0;
    Vector2 renderSize;
    bool needBuildText = true;

    // Building a mesh must not change the scene, so the sprites follow in the next frame.
    bool needLateCall = false;
    Handle<GameObject> spriteRoot;
    std::vector<Ref<UITextSprite>> createdSprites;
};

}  // namespace veltrane
