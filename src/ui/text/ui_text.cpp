/*
 * Connects the laid out text to the engine: properties, size and link queries, the mesh and the
 * inline sprites. Changes only mark the layout as outdated, and the queries rebuild it through
 * ProcessTextIfNeeded when they need it. AddGlyphs lays the text out, emits quads for the glyphs
 * and leaves the sprites to OnFrame, which swaps the old copies for new ones. Everything that is
 * drawn or hit goes through GetDrawnObjects, so truncated lines take no part.
 */
#include "ui/text/ui_text.h"

#include "base/text.h"
#include "engine/canvas/canvas.h"
#include "reflect/class.h"

namespace veltrane {
namespace {

constexpr char spriteRootName[] = "spriteRoot";
// Each is a scene object, and players write the text. Those beyond leave a gap.
constexpr size_t maxShownSprites = 1024;
constexpr float maxSpacing = 10000;

// A link without an end tag lasts to the end of the text.
std::optional<std::string> UrlAround(std::u16string_view text, size_t index) {
    // A shown '<' may itself begin "<url=", which the search up to `index` would miss because the
    // tag reaches beyond it.
    const size_t start =
        text.substr(index).starts_with(urlStart) ? index : text.substr(0, index + 1).rfind(urlStart);
    if (start == text.npos) return std::nullopt;
    const size_t value = start + urlStart.size(), close = text.find(u'>', value);
    // In "<url=a>hi</url>x" the end tag stands at 9: 'h' at 7 is inside the link, 'x' at 15 is
    // not. A missing end tag gives npos, which is never below `index`.
    if (close == text.npos || text.find(urlEnd, close) < index) return std::nullopt;
    return ToUtf8(text.substr(value, close - value));
}

void AddQuad(MeshBuilder& mesh, const Rect& box, Vector2 origin, const Rect& uv, Color32 color) {
    const Vector2 min = origin + box.Min(), max = origin + box.Max();
    mesh.AddQuad({{{{min, 0}, color, uv.Min()},
                   {{max.x, min.y, 0}, color, {uv.Max().x, uv.y}},
                   {{max, 0}, color, uv.Max()},
                   {{min.x, max.y, 0}, color, {uv.x, uv.Max().y}}}});
}

// Null must not pass for the empty text, which switches the rule off for every text of the game.
void UpdateFollowing(const std::optional<std::string>& characters) {
    if (!characters) throw Error("the characters that must not begin a line are missing");
    UIText::UpdateLineBreakingFollowingCharacters(*characters);
}

void UpdateFollowingThroughInstance(UIText&, const std::optional<std::string>& characters) {
    UpdateFollowing(characters);
}

}  // namespace

void Describe(Enum<UITextLineAlignEnum>& type) { type.Names({"Center", "Bottom", "Top"}); }

void UIText::Describe(Class<UIText>& type) {
    using T = UIText;
    constexpr Access both = Authored | Scripted;
    type.Base<Text>();
    type.Property<&T::IsUseAtlas, &T::SetUseAtlas>("useAtlas", both);
    type.Property<&T::GetUseAtlasGroup, &T::SetUseAtlasGroup>("useAtlasGroup", both);
    type.Property<&T::GetTextLineAlign, &T::SetTextLineAlign>("textLineAlign", both);
    type.Property<&T::GetCharacterSpacing, &T::SetCharacterSpacing>("characterSpacing", both);
    type.Property<&T::IsEnableLineBreaking, &T::SetEnableLineBreaking>("enableLineBreaking", both);
    type.Property<&T::GetRenderLines>("renderLines");
    type.Method<&T::GetUrlAtPosition>("GetUrlAtPosition", {"pos"});
    type.Method<&UpdateFollowing>("UpdateLineBreakingFollowingCharacters", {"str"});
    type.Extension<&UpdateFollowingThroughInstance>("UpdateLineBreakingFollowingCharacters", {"str"});
}

void UIText::SetCharacterSpacing(float value) {
    // NaN is dropped, since it would spread through the line widths to the position of every later
    // object. A value of 20000 becomes 10000.
    if (!std::isnan(value)) Change(characterSpacing, Clamp(value, -maxSpacing, maxSpacing));
}

float UIText::GetPreferredWidth() {
    ProcessTextIfNeeded();
    return renderSize.x;
}

float UIText::GetPreferredHeight() {
    ProcessTextIfNeeded();
    return renderSize.y;
}

int32_t UIText::GetRenderLines() {
    ProcessTextIfNeeded();
    return static_cast<int32_t>(renderLines);
}

std::optional<std::string> UIText::GetUrlAtPosition(Vector2 screenPoint) {
    const std::optional<Vector2> point = ScreenPointToLocalPoint(GetTransform(), screenPoint);
    if (!point) return std::nullopt;
    ProcessTextIfNeeded();
    for (const LineObject& object : GetDrawnObjects()) {
        // The gap after a glyph belongs to it, so that a link has no holes between its letters: at
        // spacing 4, a glyph from 0 to 10 answers up to 14.
        const Vector2 min = object.box.Min(), max = object.box.Max() + Vector2(characterSpacing, 0);
        if (point->x >= min.x && point->x <= max.x && point->y >= min.y && point->y <= max.y)
            return UrlAround(GetUtf16Text(), object.index);
    }
    return std::nullopt;
}

void UIText::SetAllDirty() {
    needBuildText = true;
    Text::SetAllDirty();
}

void UIText::OnRectSizeChanged() {
    needBuildText = true;
    Text::OnRectSizeChanged();
}

void UIText::AddGlyphs(Font& font, MeshBuilder& mesh) {
    // Runs even when the layout is current, because it also requests the characters again from the
    // font before GetGlyph reads their places in the texture.
    ProcessText();
    needLateCall = true;

    const GlyphForm base = GetBaseForm();
    const auto drawn = GetDrawnObjects();
    // The limit counts sprites too, although they give no quad here.
    for (const LineObject& object : drawn.first(std::min(drawn.size(), maxDrawnGlyphs))) {
        if (!object.isGlyph) continue;
        const Vector2 pen(SnapToPixel(object.box.x, base.pixelsPerUnit),
                          SnapToPixel(object.box.y, base.pixelsPerUnit));
        const Glyph glyph =
            font.GetGlyph(GetUtf16Text()[object.index], {base.size, object.style, base.pixelsPerUnit});
        AddQuad(mesh, glyph.box, pen, glyph.uv, object.color);
        if (!object.bar) continue;
        // The bar takes its color from a single point in the middle of '_', hence the empty UV
        // rectangle. ReqeustCharacters has requested that character in the same form.
        const Vector2 ink = font.GetGlyph(U'_', base).uv.Center();
        // The bar starts at the unsnapped x: each is as long as its glyph's advance, so neighbours
        // meet exactly, while snapped pens could leave gaps or overlaps.
        AddQuad(mesh, *object.bar, {object.box.x, pen.y}, Rect::FromCorners(ink, ink), object.color);
    }
}

// A copy of a text that showed sprites comes with copies of those, which nobody would ever take away.
void UIText::OnCreate() {
    if (GameObject* inherited = GetGameObject().FindChild(spriteRootName)) inherited->DestroyNow();
}

void UIText::OnFrame() {
    if (!std::exchange(needLateCall, false)) return;
    ReturnSprites();

    // The components of a copy may do anything to this text.
    std::vector<LineObject> willCreateSprites;
    // Copied out of `objects`, because a layout run from inside CreateCopy would clear that list
    // during the loop.
    for (const LineObject& object : GetDrawnObjects()) {
        if (object.sprite && willCreateSprites.size() < maxShownSprites) willCreateSprites.push_back(object);
    }
    for (const LineObject& object : willCreateSprites) {
        // If OnDisable ran inside the last CreateCopy, that copy was not yet in createdSprites, so
        // it is returned here.
        if (!IsActiveAndEnabled()) return ReturnSprites();
        // The handle is tested again, as an earlier copy may have taken the atlas and its
        // templates down.
        if (!object.sprite) continue;
        if (!spriteRoot) spriteRoot = GameObject::Create(spriteRootName, &GetGameObject());
        if (auto copy = object.sprite->CreateCopy(spriteRoot->GetTransform(), object.box.x, object.box.y))
            createdSprites.push_back(std::move(copy));
    }
}

void UIText::OnDisable() {
    Text::OnDisable();
    // Otherwise a mesh built just before would still bring sprites up for a disabled text.
    needLateCall = false;
    ReturnSprites();
}

void UIText::ProcessTextIfNeeded() {
    if (needBuildText) ProcessText();
}

std::span<const UIText::LineObject> UIText::GetDrawnObjects() const {
    // The first line not drawn tells where the drawn objects end: with lines beginning at objects
    // 0, 5 and 9 and two of them drawn, these are the first 9. The span is valid only until the
    // next layout.
    return std::span(objects).first(renderLines < lineList.size() ? lineList[renderLines].firstObject
                                                                  : objects.size());
}

void UIText::ReturnSprites() {
    // The list is emptied before the first Destroy, so a call that comes back here meanwhile finds
    // nothing to return twice.
    for (const auto& copy : std::exchange(createdSprites, {})) copy->Destroy();
}

}  // namespace veltrane
