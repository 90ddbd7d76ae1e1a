// How UIText turns its text into lines of placed glyphs and sprites.

#include "ui/text/ui_text.h"

namespace veltrane {

// Runs the passes in a fixed order: the characters are requested before BreakIntoLines measures
// them, StackLines needs the finished line heights, and PlaceObjects needs the depths and
// renderLines. The old results go first, so a text without a font has no lines and a size of zero.
void UIText::ProcessText() {
    needBuildText = false;
    objects.clear();
    lineList.clear();
    renderLines = 0;
    renderSize = {};
    Font* font = GetFont();
    if (!font) return;

    // The font gives its metrics at its own size. For a text of 30 and a font of 20 with an ascent
    // of 16, the scale is 1.5, the ascent 24 and topMargin 1.5 * (20 - 16) = 6.
    const float scale = static_cast<float>(GetBaseForm().size) / font->GetSize();
    const Metrics metrics{.ascent = scale * font->GetAscent(),
                          .topMargin = scale * (font->GetSize() - font->GetAscent()),
                          .lineGap = scale * (font->GetLineHeight() - font->GetAscent())};
    ReqeustCharacters(*font);
    BreakIntoLines(*font, metrics);
    StackLines(metrics);
    PlaceObjects(metrics);
}

// One request for each run of one style, with the tags that stand in it.
void UIText::ReqeustCharacters(Font& font) {
    const std::u16string_view text = GetUtf16Text();
    const GlyphForm base = GetBaseForm();
    nextColorList.clear();
    MarkupFlags flags;
    GlyphForm run = base;
    size_t runStart = 0;
    bool hasBars = false;
    for (size_t index = 0; index < text.size();) {
        if (SkipTag(index, flags)) continue;
        const FontStyle style = flags.StyleOn(base.style);
        // In "ab<b>c" the style changes at 'c', index 5: "ab<b>" is requested as normal, and the
        // bold run begins at 5.
        if (style != run.style && index > runStart) {
            font.RequestCharacters(text.substr(runStart, index - runStart), run);
            runStart = index;
        }
        run.style = style;
        hasBars |= flags.underline || flags.strike;
        ++index;
    }
    font.RequestCharacters(text.substr(runStart), run);
    // AddGlyphs paints underlines and strikes with this character, even if the text does not
    // contain it.
    if (hasBars) font.RequestCharacters(u"_", base);
}

bool UIText::SkipTag(size_t& cursor, MarkupFlags& flags) {
    // Shared by both passes over the text, so that they agree on what is a tag. After "<end>", or
    // without rich text, every tag is ordinary text.
    return ReadsMarkup(flags) && ParseSymbol(GetUtf16Text(), cursor, GetColor(), nextColorList, flags);
}

// The template registered first wins, not the longest. A match moves `offset` to the name's last character.
UITextSprite* UIText::MatchSymbol(std::u16string_view text, size_t& offset) const {
    if (!useAtlas) return nullptr;
    const std::u16string_view rest = text.substr(offset);
    for (UITextSprite* sprite : UITextAtlas::GetMatchSprites(useAtlasGroup)) {
        const std::u16string& name = sprite->GetName();
        // An empty name would match everywhere, and size() - 1 would wrap around.
        if (name.empty() || !rest.starts_with(name)) continue;
        // The name "[ok]" found at 5 moves the offset to 5 + 4 - 1 = 8.
        offset += name.size() - 1;
        return sprite;
    }
    return nullptr;
}

void UIText::BreakIntoLines(Font& font, const Metrics& metrics) {
    const std::u16string_view text = GetUtf16Text();
    const GlyphForm base = GetBaseForm();
    const bool wraps = GetHorizontalOverflow() == HorizontalWrapMode::Wrap;
    const float room = wraps ? GetRectTransform().GetRect().width + fitTolerance : infinity;
    const auto startLine = [&] {
        // A line is at least as high as the ascent, and only sprites raise it.
        lineList.push_back({.firstObject = objects.size(), .lineHight = metrics.ascent});
    };

    // Colors left open in ReqeustCharacters would otherwise tint the beginning of this pass.
    nextColorList.clear();
    MarkupFlags flags;
    // There is always a line, even for the empty text, so lineList.back() is valid from here on.
    startLine();
    for (size_t next = 0; next < text.size();) {
        if (SkipTag(next, flags)) continue;
        size_t index = next++;
        if (text[index] == u'\n' || text[index] == u'\t') {
            startLine();
            continue;
        }
        // Comes before MatchSymbol, so a sprite's name has to begin with a character that the font
        // has.
        if (!font.HasCharacter(text[index])) continue;

        const float used = lineList.back().lineWidth;
        if (UITextSprite* sprite = ReadsMarkup(flags) ? MatchSymbol(text, index) : nullptr) {
            if (used > room - sprite->GetSize().x) startLine();
            LineObject object;
            object.index = index;
            object.box = Rect::FromCorners({}, sprite->GetSize());
            object.isGlyph = false;
            object.sprite = sprite;
            AddObject(std::move(object), 0);
            lineList.back().lineHight = std::max(lineList.back().lineHight, sprite->GetSize().y);
            // MatchSymbol has moved `index` to the end of the name, whose characters must not
            // appear as glyphs too.
            next = index + 1;
        } else {
            const GlyphForm form{base.size, flags.StyleOn(base.style), base.pixelsPerUnit};
            const float advance = font.GetAdvance(text[index], form);
            // With room 100, 85 used, an advance of 10 and a following '.' of 6, 85 > 84 moves the
            // glyph down together with its '.', although it would fit alone. The test for 0 keeps
            // a glyph wider than the room from leaving an empty line above it.
            if (used > 0 && used > room - advance - GetFollowingWidth(font, index, form)) startLine();
            AddGlyph(index, advance, form, flags);
        }
    }
}

// The room for the characters that must stay on the line of the one at `index`.
float UIText::GetFollowingWidth(Font& font, size_t index, const GlyphForm& form) const {
    const std::u16string& text = GetUtf16Text();
    // A character that must not begin a line reserves nothing itself, since the one before the run
    // has already counted the whole run.
    if (!enableLineBreaking || CheckLineBreakingFollowing(text[index])) return 0;
    float width = 0;
    while (++index < text.size() && CheckLineBreakingFollowing(text[index]))
        width += characterSpacing + (font.HasCharacter(text[index]) ? font.GetAdvance(text[index], form) : 0);
    return width;
}

void UIText::AddGlyph(size_t index, float advance, const GlyphForm& form, const MarkupFlags& flags) {
    LineObject glyph;
    glyph.index = index;
    glyph.box = {0, 0, advance, static_cast<float>(form.size)};
    glyph.style = form.style;
    glyph.color = Color32::From(nextColorList.empty() ? GetColor() : nextColorList.back());
    if (flags.underline || flags.strike) {
        // The bar before reaches across the spacing, so that the two join.
        if (characterSpacing > 0 && lineList.back().objectCount > 0 && objects.back().bar)
            objects.back().bar->width += characterSpacing;
        // At size 30 an underline reaches from -6 to -3 around the baseline and a strike from 9 to
        // 12. A glyph has one bar, and strike takes precedence.
        const int32_t bottom = -form.size / 5 + (flags.strike ? form.size / 2 : 0),
                      thickness = form.size / 10;
        glyph.bar = Rect::FromCorners({0, bottom}, {advance, bottom + thickness});
    }
    AddObject(std::move(glyph), characterSpacing);
}

void UIText::AddObject(LineObject object, float gapAfter) {
    Line& line = lineList.back();
    // Within the line for now. PlaceObjects adds the left edge later.
    object.box.x = line.lineWidth;
    line.lineWidth += object.box.width + gapAfter;
    ++line.objectCount;
    objects.push_back(std::move(object));
}

void UIText::StackLines(const Metrics& metrics) {
    const bool truncates = GetVerticalOverflow() == VerticalWrapMode::Truncate;
    const float room = truncates ? GetRectTransform().GetRect().height : infinity;
    float depth = metrics.topMargin;
    for (Line& line : lineList) {
        // Line spacing and gap apply from the second line on. With topMargin 6, ascent 24, lineGap
        // 10 and spacing 1 the depths are 30 and 64.
        depth += &line == &lineList.front() ? line.lineHight
                                            : GetLineSpacing() * (metrics.lineGap + line.lineHight);
        line.willRenderYAt = depth;
        renderSize.x = std::max(renderSize.x, line.lineWidth);
        // PlaceObjects takes the counted lines to be the first ones, which holds as long as the
        // depth does not shrink from line to line.
        if (depth <= room) ++renderLines;
    }
    renderSize.y = depth + metrics.topMargin;
}

void UIText::PlaceObjects(const Metrics& metrics) {
    // Also keeps renderLines - 1 below from wrapping around.
    if (renderLines == 0) return;
    const Rect& area = GetRectTransform().GetRect();
    const Vector2 shares = AlignmentShares(GetAlignment());
    // A share of 0 starts at the upper edge. With a height of 100, an upper edge at 50, a last
    // depth of 30 and a share of 0.5, top is 50 - 70 * 0.5 = 15.
    const float top = area.Max().y - (area.height - lineList[renderLines - 1].willRenderYAt) * shares.y;
    const float lift = textLineAlign == UITextLineAlignEnum::Top      ? 1
                       : textLineAlign == UITextLineAlignEnum::Center ? 0.5f
                                                                      : 0;
    for (const Line& line : std::span(lineList).first(renderLines)) {
        const float left = area.x + (area.width - line.lineWidth) * shares.x;
        const float baseline = top + metrics.topMargin - line.willRenderYAt;
        for (LineObject& object : std::span(objects).subspan(line.firstObject, line.objectCount)) {
            // Adds to the x within the line, so this pass may run only once for each layout.
            object.box.x += left;
            object.box.y = baseline + (line.lineHight - object.box.height) * lift;
        }
    }
}

}  // namespace veltrane
